// The options that switch a toggle of the system record, and the display set-up.
#pragma once

#include "screen/services.h"

namespace kv::customiz {

void AutomaticCuts(Services& s);
void PreloadFes(Services& s);
void ItemDataLabels(Services& s);
void MetricTakeOff(Services& s);
void HangerSchedule(Services& s);

// Escape at one of its four questions ends the program.
void DisplaySetup(Services& s);

}  // namespace kv::customiz
