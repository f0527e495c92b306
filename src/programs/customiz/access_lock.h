// The password that guards the item data.
#pragma once

#include "screen/services.h"

namespace kv::customiz {

// Asks until it has once been opened. No password ever reaches the screen.
class AccessLock {
 public:
  explicit AccessLock(Services& s) : s_(s) {}

  // Asks on the given row. An installation whose password is empty or NONE has no lock.
  [[nodiscard]] bool CheckAccess(int row);

 private:
  Services& s_;
  bool unlocked_ = false;
};

}  // namespace kv::customiz
