/*
 * Opens a pseudo-terminal and moves bytes between a test and the program on its far end. The
 * constructor takes both ends, so the settings can be read through the far one even when no
 * program has it open. Both forms of Receive read the near end, the waiting one by polling and
 * then calling the other. HangUp gives both ends up, after which sending and receiving no longer
 * work.
 */
#include "tests/harness/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "tests/harness/process.h"

namespace kv::test {

Pty::Pty() : near_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
  if (!near_ || grantpt(near_.Get()) != 0 || unlockpt(near_.Get()) != 0)
    throw std::runtime_error("cannot open a pseudo-terminal");
  path_ = ptsname(near_.Get());
  // Without O_NOCTTY, a test that leads a session and has no terminal yet could get this one as
  // its controlling terminal.
  far_ = Descriptor(open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
}

void Pty::Send(std::string_view bytes) const {
  // A short write counts as a failure too, so a test never goes on with half a key sequence sent.
  if (write(near_.Get(), bytes.data(), bytes.size()) != std::ssize(bytes))
    throw std::runtime_error("cannot write to the pseudo-terminal");
}

std::string Pty::Receive() const {
  std::string bytes;
  std::array<char, 4096> buffer{};
  // A poll with no timeout comes before each read, because the descriptor blocks and a read on an
  // idle line would hang the test.
  for (pollfd line{near_.Get(), POLLIN, 0}; poll(&line, 1, 0) > 0;) {
    const ssize_t count = read(near_.Get(), buffer.data(), buffer.size());
    // When no far end is open, Linux fails the read with EIO; what came before is still returned.
    if (count <= 0) break;
    bytes.append(buffer.data(), count);
  }
  return bytes;
}

std::string Pty::Receive(std::size_t count) const {
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + kPatience;
  std::string bytes;
  while (bytes.size() < count) {
    // Rounded up, since a remainder of 0.4 ms cut down to 0 would count as out of time too early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now()).count();
    pollfd line{near_.Get(), POLLIN, 0};
    if (left <= 0 || poll(&line, 1, static_cast<int>(left)) <= 0)
      throw std::runtime_error("too few bytes from the program: " + bytes);
    bytes += Receive();
  }
  return bytes;
}

termios Pty::Modes() const {
  termios modes{};
  tcgetattr(far_.Get(), &modes);
  return modes;
}

void Pty::HangUp() {
  // A program that still has the far end open sees the hangup once the near end is closed.
  near_ = Descriptor();
  far_ = Descriptor();
}

}  // namespace kv::test
