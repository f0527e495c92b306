// Changing the labels and joint counts of ITEMDATA.TXT.
#pragma once

#include "screen/services.h"

namespace kv::customiz {

// Works on a copy in the TMP directory, which replaces the file only when the user saves.
void ItemDataChange(Services& s);

}  // namespace kv::customiz
