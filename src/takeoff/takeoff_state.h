// What a run needs before it can print take-off lines.
#pragma once

#include "screen/services.h"
#include "takeoff/date_man.h"
#include "takeoff/item_data.h"
#include "takeoff/window_texts.h"

namespace kv {

struct TakeOffState {
  ItemDataTable items;
  Today today;
  WindowTexts windows;
};

// Draws the take-off's opening screen while it loads, and leaves the status line one row higher.
TakeOffState TakeOffInit(Services& s);

}  // namespace kv
