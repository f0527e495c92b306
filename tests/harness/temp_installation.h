// An installation that lasts for one test.
#pragma once

#include "sample/sample.h"

namespace kv::test {

class TempInstallation : public sample::Installation {
 public:
  using Contents = void (*)(const sample::Installation&);

  // sample::WriteSample gives the data of every program.
  explicit TempInstallation(Contents write = sample::WriteBase);
  ~TempInstallation();
  TempInstallation(const TempInstallation&) = delete;
  TempInstallation& operator=(const TempInstallation&) = delete;
};

}  // namespace kv::test
