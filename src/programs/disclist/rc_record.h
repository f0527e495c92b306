// RCnnnn.DAT, the output of the estimating system's RECAP and CHECK steps.
#pragma once

#include "common/record.h"

namespace kv {

struct RcRecord : Record<53> {
  static constexpr int kChecked = 3;

  static constexpr Byte DiscGroup{2};
  static constexpr Int16 CheckStatus{13};  // of record 0: kChecked once CHECK has run
};

}  // namespace kv
