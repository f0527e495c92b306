// ASMLIST, which prints the assemblies that the current bid uses.
#pragma once

#include "screen/services.h"

namespace kv {

void AsmListMain(Services& s);

}  // namespace kv
