/*
 * Turns successive points into sections with a running total, judging turns only between joined
 * sections, and works out the area inside an outline.
 */
#include "digitizer/geometry.h"

#include <cmath>
#include <numbers>

namespace kv {
namespace {

constexpr int kJoiningDistance = 10;      // counts, along either axis
constexpr double kSmallestTurn = 0.1387;  // radians: about 8 degrees

bool TurnCheck(double heading, double next_heading) {
  const double change = std::abs(heading - next_heading);
  // Headings run from -pi to pi, so a difference near a full circle is nearly the same direction:
  // 3.1 and -3.1 differ by 6.2, above the limit of about 6.14, and make no turn.
  return change >= kSmallestTurn && change < 2 * std::numbers::pi - kSmallestTurn;
}

}  // namespace

void LengthRun::AddLengthPoint(DgPoint point) {
  const DgPoint step{point.x - previous_.x, point.y - previous_.y};
  if (LineIsOpen())
    StoreSection(step);
  else
    pair_joins_ = std::abs(step.x) <= kJoiningDistance && std::abs(step.y) <= kJoiningDistance;
  previous_ = point;
  ++points_;
}

void LengthRun::StoreSection(DgPoint step) {
  const RealPoint scaled = scale_.Apply(step);
  const double length = std::hypot(scaled.x, scaled.y);
  // Left before heading_ changes, so the next turn is judged against the last line that had a
  // length.
  if (length == 0) return;
  const double heading = std::atan2(step.y, step.x);
  const bool joined = !sections_.empty() && (!in_pairs_ || pair_joins_);
  // Only the stored length is rounded: 2.34 metres becomes 23 tenths, while total_ gains 2.34.
  sections_.push_back({.length = std::lround(scale_.metric ? length * 10 : length),
                       .turned = joined && TurnCheck(heading_, heading),
                       .joined = joined});
  heading_ = heading;
  total_ += length;
}

std::vector<RealPoint> Outline(std::vector<RealPoint> points) {
  if (points.size() != 2) return points;
  const RealPoint one = points.front();
  const RealPoint other = points.back();
  return {one, {other.x, one.y}, other, {one.x, other.y}};
}

double AreaWithin(const std::vector<RealPoint>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const RealPoint from = outline[i];
    const RealPoint to = outline[(i + 1) % outline.size()];
    // Corners (0, 0), (4, 0), (4, 3), (0, 3) sum to 24, hence an area of 12; the sign only tells
    // the direction round the outline.
    twice += from.x * to.y - from.y * to.x;
  }
  return std::abs(twice) / 2;
}

}  // namespace kv
