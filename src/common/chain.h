// Handing over to another program.
#pragma once

#include <string_view>

#include "common/error_reporter.h"
#include "kit/console.h"
#include "platform/launcher.h"

namespace kv {

// No destructor runs when the other program starts, so files, reports and ports must be closed first.
class Chain {
 public:
  Chain(Launcher& launcher, Console& console, ErrorReporter& errors)
      : launcher_(launcher), console_(console), errors_(errors) {}

  // The command is the program, a blank and its parameters; an empty one ends this program. A failure is
  // shown in the fatal box, and only Ctrl-A there makes the call return.
  void ChainTo(std::string_view command);

 private:
  IoError ChainExec(std::string_view program, std::string parameters);

  Launcher& launcher_;
  Console& console_;
  ErrorReporter& errors_;
};

}  // namespace kv
