// Changing the row labels of the item categories, in TMCATNAM.TXT.
#pragma once

#include "screen/services.h"

namespace kv::customiz {

// A category line holds two words in this many columns, and then its label.
inline constexpr int kRowLabelOffset = 9;

void ChangeCatNa(Services& s);

}  // namespace kv::customiz
