// Putting the shipped row labels back into the master map.
#pragma once

#include "screen/services.h"

namespace kv::customiz {

// The warning of the menu option. True when the user still wants the reset.
bool AskLabelReset(Services& s);

// Asks once more, and resets the labels.
void LabelResetConfirm(Services& s);

}  // namespace kv::customiz
