// CUSTOMIZ, the customizing utility.
#pragma once

#include "screen/services.h"

namespace kv {

void CustomizeMain(Services& s);

}  // namespace kv
