/*
 * Starts a program on its host and console, builds its services and runs its main flow. The
 * run-error handler is created outside the guarded call, so it outlives the services and can still
 * report after they are gone.
 */
#include "screen/services.h"

#include "kit/run_on_console.h"
#include "platform/host.h"

namespace kv {
namespace {

void InitRedirect(Machine& machine, Console& console) {
  // Either a non-empty variable or a first parameter of exactly REDIRECT turns redirection on.
  if (machine.environment.Variable("REDIRECT").empty() && machine.environment.Parameter(1) != "REDIRECT")
    return;
  console.WriteLn("REDIRECT input is enabled");
  machine.terminal.RedirectKeys();
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramMain& main) {
  return RunOnHost(argc, argv, [&](Machine& machine) { return RunProgram(machine, main); });
}

int RunProgram(Machine& machine, const ProgramMain& main) {
  return RunOnConsole(machine, [&](Console& console, Keyboard& keyboard) {
    RunErrorHandler run_errors(machine, console, keyboard);
    if (const std::optional<RunErrorReport>& report = main.Report())
      run_errors.InitRunError(report->program_name);
    InitRedirect(machine, console);
    // A run-time error is reported once all the services have been wound up.
    const std::optional<RunError> error = CatchRunError([&] {
      // Lives only inside the guarded call, so an error unwinds it before RunErrorExit.
      Services services{machine, console, keyboard, run_errors};
      main(services);
    });
    if (error) run_errors.RunErrorExit(*error);
  });
}

}  // namespace kv
