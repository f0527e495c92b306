// The program that DIGSETUP hands over to.
#pragma once

#include "sample/installation.h"

namespace kv::sample {

// Links the built PADPROBE into the TOOLS directory.
void WriteTabletTools(const Installation& installation);

}  // namespace kv::sample
