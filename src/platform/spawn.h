// Host processes, for the platform layer's own use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace kv {

// A stream that is not given is the null device. Errors go where the output goes.
struct SpawnSetup {
  int input = -1;
  int output = -1;
  std::string directory = ".";
};

// Starts the file that the first argument names, and gives its process ID. It runs in a session of its
// own, so it neither writes on the screen nor dies of Ctrl-C.
Io<int> Spawn(std::vector<std::string> arguments, const SpawnSetup& setup);

// The exit code, which for a process that was killed is 128 plus the signal. Gives nothing when a signal to
// this program cuts the wait short.
std::optional<int> WaitForExit(int process);

}  // namespace kv
