// NILSTRIP, the zero-strip utility.
#pragma once

#include "screen/services.h"

namespace kv {

extern const ProgramMain NilStripMain;

}  // namespace kv
