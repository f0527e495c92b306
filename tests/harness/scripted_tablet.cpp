/*
 * Plays a tablet on a pseudo-terminal: a thread reads what arrives, answers known commands and
 * repeats a stream if one is set. The test's calls and the thread share the replies, the stream
 * and the record of what was heard, all under one mutex. HangUp ends the thread before it closes
 * the line.
 */
#include "tests/harness/scripted_tablet.h"

#include <poll.h>

namespace kv::test {

ScriptedTablet::ScriptedTablet() {
  // A line that echoed while no program has it open would make the tablet hear itself.
  termios modes = line_.Modes();
  cfmakeraw(&modes);
  // Settings belong to the line and not to one end, so setting them at the near end changes what a
  // program finds at the far one.
  tcsetattr(line_.Near(), TCSANOW, &modes);
  // Started last, when the line is ready. As the last member it is also destroyed first, which
  // stops and joins the thread while the rest still exists.
  server_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

void ScriptedTablet::Answer(const std::string& command, const std::string& reply) {
  const std::scoped_lock lock(mutex_);
  replies_[command] = reply;
}

void ScriptedTablet::Stream(const std::string& bytes) {
  const std::scoped_lock lock(mutex_);
  stream_ = bytes;
}

std::string ScriptedTablet::Heard() {
  const std::scoped_lock lock(mutex_);
  // Takes in what has arrived since the thread's last turn, so the answer does not lag by a tick.
  Listen();
  return heard_;
}

void ScriptedTablet::HangUp() {
  // Assigning an empty jthread requests a stop and joins, so Serve no longer uses the descriptor
  // when it is closed.
  server_ = {};
  line_.HangUp();
}

void ScriptedTablet::Serve(const std::stop_token& stop) {
  constexpr int kTickMilliseconds = 2;
  while (!stop.stop_requested()) {
    pollfd line{line_.Near(), POLLIN, 0};
    // The wait is outside the lock, so that the test's calls are not held up by it.
    poll(&line, 1, kTickMilliseconds);
    const std::scoped_lock lock(mutex_);
    Listen();
    line.events = POLLOUT;
    // Sends only when the line has room, as a write to a full line could block with the mutex
    // held.
    if (!stream_.empty() && poll(&line, 1, 0) > 0) line_.Send(stream_);
  }
}

// The caller holds the mutex. Matching after each byte, and not after each read, answers two
// commands that arrive together, and also one that is split between reads.
void ScriptedTablet::Listen() {
  for (const char byte : line_.Receive()) {
    heard_ += byte;
    for (const auto& [command, reply] : replies_)
      if (heard_.ends_with(command)) line_.Send(reply);
  }
}

}  // namespace kv::test
