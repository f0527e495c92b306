// A pseudo-terminal: the near end for the test, and the path of the far end for the program.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace kv::test {

class Pty {
 public:
  Pty();

  const std::string& Path() const { return path_; }
  int Near() const { return near_.Get(); }

  void Send(std::string_view bytes) const;

  // What has arrived from the program. Does not wait.
  std::string Receive() const;

  // Waits until at least `count` bytes have arrived, and gives all that have. Throws when they do not come.
  std::string Receive(std::size_t count) const;

  termios Modes() const;

  // As when a cable is pulled or a window closed.
  void HangUp();

 private:
  Descriptor near_;
  std::string path_;
  Descriptor far_;  // held, so that the line stays up between the program's opens
};

}  // namespace kv::test
