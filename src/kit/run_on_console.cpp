/*
 * Runs a program on a fresh console and keyboard and turns its ending into a number: 0 for a plain
 * return, the error's own number for a RunError, the code that a Halt carries. CatchRunError first
 * sorts the errors; RunOnConsole then tells of them and refreshes the display.
 */
#include "kit/run_on_console.h"

#include <exception>
#include <new>

namespace kv {
namespace {

#ifdef KV_ABORT_ON_LOGIC_FAULT
constexpr bool kAbortOnLogicFault = true;
#else
constexpr bool kAbortOnLogicFault = false;
#endif

}  // namespace

int RunOnConsole(Machine& machine, const std::function<void(Console&, Keyboard&)>& program) {
  Console console(machine.terminal, machine.events);
  Keyboard keyboard(console, machine.terminal, machine.events);
  int exit_code = 0;
  try {
    if (const std::optional<RunError> error = CatchRunError([&] { program(console, keyboard); })) {
      if (console.WhereX() > 1) console.WriteLn();
      console.WriteLn("Runtime error ", error->Number(), " at ", AddressText(error->CallChain().front()));
      exit_code = error->Number();
    }
    // Within the try, so that a Halt thrown here still sets the exit code and the Refresh below is
    // reached.
    ThrowIfStopped();
  } catch (const Halt& halt) {
    exit_code = halt.code;
  }
  console.Refresh();
  return exit_code;
}

std::optional<RunError> CatchRunError(const std::function<void()>& work) {
  try {
    work();
  } catch (const RunError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    // std::bad_alloc is itself a std::exception, so its handler must stand before the general one,
    // or lack of memory would count as a range check.
    return RunError{RunError::kHeapOverflow};
  } catch (const std::exception&) {
    if (kAbortOnLogicFault) throw;
    return RunError{RunError::kRangeCheck};
  }
  return std::nullopt;
}

std::string AddressText(std::uint32_t offset) {
  return Concat(HexStr(offset >> 16, 4), ':', HexStr(offset & 0xFFFF, 4));
}

}  // namespace kv
