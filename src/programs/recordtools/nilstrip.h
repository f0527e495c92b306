// NILSTRIP, the zero-strip utility.
#pragma once

#include "screen/services.h"

namespace kv {

void NilStripMain(Services& s);

}  // namespace kv
