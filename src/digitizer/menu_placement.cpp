/*
 * Finds the menu box under a digitizer point by turning the point back through the menu's angle
 * and dividing by the box size. MiddleOf goes the other way but leaves the angle out.
 */
#include "digitizer/menu_placement.h"

#include <cmath>

namespace kv {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199;

// Which of `count` boxes in a line, from 1, lies at a distance from the origin.
std::optional<int> BoxNumber(double distance, int box_size, int count) {
  // Zero is refused because it would round up to box 0. With boxes of 75, a distance of 75 gives
  // box 1 and 76 gives box 2.
  if (distance <= 0 || distance > box_size * count) return std::nullopt;
  return static_cast<int>(std::ceil(distance / box_size));
}

}  // namespace

std::optional<MenuBox> MenuPlacement::BoxAt(DgPoint point, const TapChart& menu) const {
  const double turn = -angle * kRadiansPerDegree;
  const double x = point.x - origin.x;
  const double y = point.y - origin.y;
  const std::optional<int> column =
      BoxNumber(x * std::cos(turn) - y * std::sin(turn), box_width, menu.Columns());
  const std::optional<int> row = BoxNumber(x * std::sin(turn) + y * std::cos(turn), box_height, menu.Rows());
  if (!row || !column) return std::nullopt;
  return MenuBox{*row, *column};
}

DgPoint MenuPlacement::MiddleOf(MenuBox box) const {
  // Halves are cut to whole numbers: with a width of 75, column 2 has its middle at 75 + 37 from
  // the origin.
  return {origin.x + (box.column - 1) * box_width + box_width / 2,
          origin.y + (box.row - 1) * box_height + box_height / 2};
}

}  // namespace kv
