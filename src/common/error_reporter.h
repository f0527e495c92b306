// How any floor tells the user of a fault. The screen floor implements it.
#pragma once

#include <string_view>

#include "platform/result.h"

namespace kv {

enum class Severity { Warning, Fatal };

// The number shown in parentheses behind a message.
struct ErrorCode {
  static constexpr int kNone = -32767;

  constexpr ErrorCode(int value = kNone) : number(value) {}
  constexpr ErrorCode(IoError error) : number(static_cast<int>(error)) {}

  int number;
};

class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;

  // Shows the message and waits. At a fatal box the space bar ends the program with exit code 0, but
  // Ctrl-A returns: what follows the call must be sound, and must not do what the box refused.
  void ErrorBox(std::string_view message, Severity severity, ErrorCode code = {}) {
    Report(message, severity, code);
  }

  // A fatal box for places from which there is no sound way on: Ctrl-A ends the program too.
  [[noreturn]] void FatalStop(std::string_view message, ErrorCode code = {}) {
    Report(message, Severity::Fatal, code);
    throw Halt{0};
  }

 private:
  virtual void Report(std::string_view message, Severity severity, ErrorCode code) = 0;
};

}  // namespace kv
