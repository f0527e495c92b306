#include "platform/tty_modes.h"

namespace kv {

TtyModes::TtyModes(int device) : device_(device) {
  termios found{};
  if (tcgetattr(device_, &found) == 0) found_ = found;
}

bool TtyModes::Apply(const termios& modes) const { return tcsetattr(device_, TCSANOW, &modes) == 0; }

void TtyModes::PutBack() {
  if (found_) Apply(*found_);
  found_.reset();
}

}  // namespace kv
