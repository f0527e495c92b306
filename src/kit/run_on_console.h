// The outermost frame of every program.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kit/console.h"
#include "kit/keyboard.h"
#include "platform/machine.h"
#include "platform/stop.h"

namespace kv {

// Gives a program the console and the keyboard, and turns however it ends into an exit code. A run-time
// error that gets this far is told in one plain line.
int RunOnConsole(Machine& machine, const std::function<void(Console&, Keyboard&)>& program);

// Runs `work` and gives the run-time error that ended it, if one did. Running out of memory counts as one,
// and so does any other exception of the standard library, unless the build is one that aborts on a logic
// fault (KV_ABORT_ON_LOGIC_FAULT, which the tests turn on): there such an exception goes on, and ends the
// program with its message.
std::optional<RunError> CatchRunError(const std::function<void()>& work);

// An offset in the executable as its high and low 16 bits: "0001:2A4F".
std::string AddressText(std::uint32_t offset);

}  // namespace kv
