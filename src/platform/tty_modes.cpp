/*
 * Reads a terminal device's settings when built, applies others on request, and puts the first
 * ones back a single time: PutBack empties found_, so the destructor's later call does nothing.
 */
#include "platform/tty_modes.h"

#include <algorithm>
#include <tuple>

namespace kv {

TtyModes::TtyModes(int device, Restore restore) : device_(device), restore_(restore) {
  termios found{};
  // On failure found_ stays empty, which makes the object false and PutBack a no-op.
  if (tcgetattr(device_, &found) == 0) found_ = found;
}

bool TtyModes::Apply(const termios& modes) const { return tcsetattr(device_, TCSANOW, &modes) == 0; }

bool TtyModes::ApplyAll(const termios& modes) const {
  termios held{};
  if (!Apply(modes) || tcgetattr(device_, &held) != 0) return false;
  return std::tie(held.c_iflag, held.c_oflag, held.c_cflag, held.c_lflag) ==
             std::tie(modes.c_iflag, modes.c_oflag, modes.c_cflag, modes.c_lflag) &&
         std::ranges::equal(held.c_cc, modes.c_cc);
}

// A wait for the output that a signal cuts short still puts the settings back.
void TtyModes::PutBack() {
  if (!found_) return;
  if (restore_ != Restore::AfterOutput || tcsetattr(device_, TCSADRAIN, &*found_) != 0) Apply(*found_);
  found_.reset();
}

}  // namespace kv
