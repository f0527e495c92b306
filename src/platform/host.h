// The real machine.
#pragma once

#include <functional>

#include "platform/machine.h"

namespace kv {

// Runs a program on this process's environment, terminal, drives and printer, and gives its exit code.
int RunOnHost(int argc, char** argv, const std::function<int(Machine&)>& program);

}  // namespace kv
