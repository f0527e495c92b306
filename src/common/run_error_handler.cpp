/*
 * Reports a run-time error on the console, prints the screen if wanted, waits for the space bar
 * and ends the program by throwing Halt. InitRunError must have been called for this; otherwise
 * the error is passed on.
 */
#include "common/run_error_handler.h"

#include "kit/run_on_console.h"

namespace kv {

void RunErrorHandler::InitRunError(std::string_view program_name) {
  installed_ = true;
  name_ = program_name;
}

void RunErrorHandler::RunErrorExit(const RunError& error) {
  // Thrown on as it came, for whoever catches it further out.
  if (!installed_) throw RunError(error);

  const std::string name = ProgName();
  console_.GotoXY(1, 24);
  console_.Write("\n\n\n");
  console_.WriteLn(name.empty() ? "Runtime error: " : Concat("Error in ", name, " - "), error.Number(),
                   ". Please call KVT with these numbers:");
  console_.WriteLn("KORVANE - Ventrix - Version 1.2a");
  if (machine_.environment.Variable("TRACE") == "YES")
    TraceStack(error);
  else
    console_.Write(AddressText(error.CallChain().front()));
  console_.WriteLn();

  const bool print_screen = machine_.environment.Variable("SDUMP").empty();
  console_.Write(print_screen ? "Printing screen...  " : "", " Press space to continue. ");
  // The outcome of printing is ignored, so a printer failure it returns does not stop the report.
  // Any non-empty SDUMP skips this step.
  if (print_screen) Ignore(Outputs(machine_.files, machine_.printer, console_).PrintDisplay(kFormFeed));
  while (keyboard_.ReadChar() != ' ') console_.Bell();
  throw Halt{error.Number()};
}

std::string RunErrorHandler::ProgName() const { return name_.empty() ? machine_.launcher.OwnPath() : name_; }

void RunErrorHandler::TraceStack(const RunError& error) {
  for (const std::uint32_t address : error.CallChain()) console_.WriteLn(AddressText(address));
}

}  // namespace kv
