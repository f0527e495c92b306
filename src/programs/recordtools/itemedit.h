// ITEMEDIT, the item code editor.
#pragma once

#include "screen/services.h"

namespace kv {

void ItemEditMain(Services& s);

}  // namespace kv
