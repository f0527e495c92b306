// The report of a run-time error for the support line.
#pragma once

#include <string>
#include <string_view>

#include "common/text_writer.h"
#include "kit/console.h"
#include "kit/keyboard.h"
#include "platform/machine.h"
#include "platform/stop.h"

namespace kv {

class RunErrorHandler {
 public:
  RunErrorHandler(Machine& machine, Console& console, Keyboard& keyboard)
      : machine_(machine), console_(console), keyboard_(keyboard) {}

  // Asks for the full report in place of the plain line. Without a name, the report gives the program's path.
  void InitRunError(std::string_view program_name = {});

  // Ends the program, with the error's number as its exit code.
  [[noreturn]] void RunErrorExit(const RunError& error);

 private:
  std::string ProgName() const;
  void TraceStack(const RunError& error);

  Machine& machine_;
  Console& console_;
  Keyboard& keyboard_;
  bool installed_ = false;
  std::string name_;
};

}  // namespace kv
