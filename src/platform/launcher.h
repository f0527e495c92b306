// Starting other programs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/environment.h"
#include "platform/result.h"
#include "platform/terminal.h"

namespace kv {

// A program is named by a DOS path. NAME.EXE is the executable file of that name, or else NAME beside it.
class Launcher {
 public:
  virtual ~Launcher() = default;

  // The running program's DOS path, or its bare name when it lies on none of the drives.
  virtual std::string OwnPath() const = 0;

  // Puts the program in this one's place, without running any destructor. Returns only a failure.
  virtual IoError Replace(std::string_view program, const std::vector<std::string>& arguments) = 0;
};

class HostLauncher : public Launcher {
 public:
  HostLauncher(const Environment& environment, const Drives& drives, Terminal& terminal)
      : environment_(environment), drives_(drives), terminal_(terminal) {}

  std::string OwnPath() const override;
  IoError Replace(std::string_view program, const std::vector<std::string>& arguments) override;

 private:
  // The host path of the program's executable file.
  Io<std::string> FindProgram(std::string_view program) const;

  const Environment& environment_;
  const Drives& drives_;
  Terminal& terminal_;
};

}  // namespace kv
