// Host processes, for the platform layer's own use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace kv {

// A stream that is not given is the null device. Errors go where the output goes. Of this program's other
// descriptors the process inherits those that are kept, each under its own number, and no other.
struct SpawnSetup {
  int input = -1;
  int output = -1;
  int program = -1;         // the file to run, opened; else the one that the first argument names
  int directory = -1;       // where it starts, held open; else where this program is
  std::vector<int> kept{};  // which it can name as /proc/self/fd/N
};

// Starts the program, and gives its process ID. It runs in a session of its own, so it neither writes on
// the screen nor dies of Ctrl-C.
Io<int> Spawn(std::vector<std::string> arguments, const SpawnSetup& setup);

// The exit code, which for a process that was killed is 128 plus the signal. Gives nothing when a signal to
// this program cuts the wait short.
std::optional<int> WaitForExit(int process);

// The name by which a process reaches a descriptor that it has inherited.
std::string DescriptorPath(int descriptor);

}  // namespace kv
