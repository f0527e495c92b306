// The services of a running program, and the frame that runs it.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string_view>

#include "common/chain.h"
#include "common/config.h"
#include "common/config_line_writer.h"
#include "common/fatal_and_memory.h"
#include "common/futil.h"
#include "common/run_error_handler.h"
#include "common/sysdata.h"
#include "common/text_writer.h"
#include "common/vec_slots.h"
#include "kit/console.h"
#include "kit/keyboard.h"
#include "platform/machine.h"
#include "screen/crt_layer.h"
#include "screen/fields.h"
#include "screen/key_input.h"
#include "screen/key_source_hook.h"
#include "screen/printer_file.h"
#include "screen/printer_menus.h"
#include "screen/safe_print.h"
#include "screen/shadow_screen.h"

namespace kv {

// In start-up order. A program's dialogue takes the bundle; a class takes only the services that it uses.
struct Services {
  Machine& machine;
  Console& console;
  Keyboard& keyboard;
  RunErrorHandler& run_errors;

  FileSystem& files = machine.files;
  FatalAndMemory memory{machine.largest_block, console, keyboard};
  Outputs outputs{files, machine.printer, console};
  Config config{machine.environment, files};
  CrtLayer crt{console, keyboard, config};
  KeySourceHook key_source{};
  ShadowScreen screen{console, crt};
  KeyInput keys{screen, crt, keyboard, key_source, outputs};
  ErrorReporter& errors = keys;
  Fields fields{screen, keys};
  Sysdata sysdata{machine, config, console, errors};
  Futil futil{files, memory, sysdata, errors};
  ConfigLineWriter config_writer{files, errors, memory.MaxAvail()};
  PrinterFile printers{files, sysdata, errors};
  PrinterMenus printer_menus{screen, keys, fields, printers};
  SafePrint printing{screen, keys, fields, sysdata, printers, outputs};
  VecSlots vec_slots{keyboard};
  Chain chain{machine.launcher, console, errors};
};

// The full report of run-time errors, which a program may link in place of the plain line.
struct RunErrorReport {
  std::string_view program_name;  // without one, the report gives the program's path
};

// A program's main flow, and the report that it links. The report is set up among the first
// initialisations, before any service starts, so that it covers their start-up too.
class ProgramMain {
 public:
  template <std::invocable<Services&> Flow>
  ProgramMain(Flow flow, std::optional<RunErrorReport> report = std::nullopt)
      : flow_(std::move(flow)), report_(report) {}

  void operator()(Services& s) const { flow_(s); }
  const std::optional<RunErrorReport>& Report() const { return report_; }

 private:
  std::function<void(Services&)> flow_;
  std::optional<RunErrorReport> report_;
};

// Runs a program and gives its exit code: 0 when `main` returns.
int RunProgram(int argc, char** argv, const ProgramMain& main);
int RunProgram(Machine& machine, const ProgramMain& main);

}  // namespace kv
