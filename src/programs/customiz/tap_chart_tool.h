// The TapChart tool: printing, changing, backing up and restoring the digitizer's four menus.
#pragma once

#include "digitizer/pen_input.h"
#include "screen/services.h"

namespace kv::customiz {

// The menu of the installation's trade.
DgMode DgMenuMode(Sysdata& sysdata, bool metric);

// Starts with the trade's imperial menu. The pad has a menu of its own, which takes the tool's place.
void TapChartTool(Services& s, PenInput& pen);

}  // namespace kv::customiz
