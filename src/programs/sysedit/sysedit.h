// SYSEDIT, the system record editor.
#pragma once

#include "screen/services.h"

namespace kv {

void SysEditMain(Services& s);

}  // namespace kv
