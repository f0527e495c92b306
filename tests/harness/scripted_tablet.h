// A tablet at the far end of a serial line, which is a pseudo-terminal.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "tests/harness/pty.h"

namespace kv::test {

// It listens and answers on a thread of its own, so it serves code inside the test as well as a program.
class ScriptedTablet {
 public:
  ScriptedTablet();

  // The value for KV_COM1 or KV_COM2.
  const std::string& Path() const { return line_.Path(); }
  termios Modes() const { return line_.Modes(); }

  // Speaks unasked.
  void Send(std::string_view bytes) const { line_.Send(bytes); }

  // From now on, the reply is sent whenever the command has been heard.
  void Answer(const std::string& command, const std::string& reply);

  // From now on, sends the bytes every few milliseconds. None end the stream.
  void Stream(const std::string& bytes);

  // All that has been sent to it, up to this moment.
  std::string Heard();

  // As when the adapter is unplugged.
  void HangUp();

 private:
  void Serve(const std::stop_token& stop);
  void Listen();

  Pty line_;
  std::mutex mutex_;
  std::map<std::string, std::string> replies_;
  std::string stream_;
  std::string heard_;
  std::jthread server_;
};

}  // namespace kv::test
