// CUSTOMIZ, the customizing utility.
#pragma once

#include "screen/services.h"

namespace kv {

extern const ProgramMain CustomizeMain;

}  // namespace kv
