// PADPROBE, the tablet test program. It needs no configuration, and reads and writes no file.
#pragma once

#include "platform/machine.h"

namespace kv {

// Gives the exit code.
int PadProbeMain(Machine& machine);

}  // namespace kv
