// ITEMEDIT, the item code editor.
#pragma once

#include "screen/services.h"

namespace kv {

extern const ProgramMain ItemEditMain;

}  // namespace kv
