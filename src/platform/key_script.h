// Keys from standard input, for scripted runs.
#pragma once

#include <optional>

#include "platform/event_loop.h"
#include "platform/key_word.h"

namespace kv {

// Bytes are keys as they are, except that 0 and a scan code are one extended key and that LF and CR LF
// are Enter. No byte is read before it is asked for, so a program that takes over finds the rest.
class KeyScript : public EventSource {
 public:
  explicit KeyScript(int descriptor) : descriptor_(descriptor) {}

  // Does not wait.
  std::optional<KeyWord> Next();
  bool Ended() const { return ended_; }

  int Watched() const override { return ended_ ? -1 : descriptor_; }
  void Service() override {}

 private:
  std::optional<char> NextByte();

  int descriptor_;
  bool ended_ = false;
  bool after_return_ = false;
  bool scan_code_follows_ = false;
};

}  // namespace kv
