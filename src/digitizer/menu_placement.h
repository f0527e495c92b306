// Where the paper menu lies on the digitizer.
#pragma once

#include <optional>

#include "digitizer/dg_report.h"
#include "digitizer/tap_chart.h"

namespace kv {

struct MenuPlacement {
  // Nothing for a point beside the menu. A box includes its upper and right edges, but not the others.
  std::optional<MenuBox> BoxAt(DgPoint point, const TapChart& menu) const;

  // Where the box's middle would be if the menu lay straight.
  DgPoint MiddleOf(MenuBox box) const;

  DgPoint origin;
  double angle = 0;  // in degrees, anticlockwise about the origin
  int box_width = 75;
  int box_height = 50;
};

}  // namespace kv
