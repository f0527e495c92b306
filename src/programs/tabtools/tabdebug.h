// TABDEBUG, the table manager debugging tool.
#pragma once

#include "screen/services.h"

namespace kv::tabtools {

void TabDebugMain(Services& s);

}  // namespace kv::tabtools
