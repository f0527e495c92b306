// The arithmetic of measuring: runs of lengths, and areas.
#pragma once

#include <vector>

#include "digitizer/dg_report.h"
#include "digitizer/digitized_log.h"

namespace kv {

// What a digitizer count stands for.
struct Scale {
  // In metres when metric, where the scale is given in millimetres.
  double Apply(int counts) const { return counts * length_scale * (metric ? 0.001 : 1); }
  RealPoint Apply(DgPoint point) const { return {Apply(point.x), Apply(point.y)}; }

  double length_scale = 1;
  bool metric = false;
};

struct DgSection {
  long length = 0;      // rounded; in tenths when metric
  bool turned = false;  // it is joined, and its direction differs from that of the section before
  bool joined = false;  // it starts where the section before ended

  bool operator==(const DgSection&) const = default;
};

class LengthRun {
 public:
  // In pairs, each two points are a section. Otherwise every point ends one section and starts the next.
  LengthRun(DgPoint first, bool in_pairs, Scale scale)
      : in_pairs_(in_pairs), scale_(scale), previous_(first) {}

  // A line without length makes no section.
  void AddLengthPoint(DgPoint point);

  // Whether the next point ends a line, which then starts at the previous point.
  bool LineIsOpen() const { return !in_pairs_ || points_ % 2 == 1; }
  bool PairIsOpen() const { return in_pairs_ && LineIsOpen(); }
  DgPoint Previous() const { return previous_; }

  double Total() const { return total_; }
  const std::vector<DgSection>& Sections() const { return sections_; }

 private:
  void StoreSection(DgPoint step);

  bool in_pairs_;
  Scale scale_;
  DgPoint previous_;
  int points_ = 1;
  bool pair_joins_ = false;
  double heading_ = 0;  // of the last section
  double total_ = 0;
  std::vector<DgSection> sections_;
};

// The corners of an area. Two points are opposite corners of an upright rectangle.
std::vector<RealPoint> Outline(std::vector<RealPoint> points);

double AreaWithin(const std::vector<RealPoint>& outline);

}  // namespace kv
