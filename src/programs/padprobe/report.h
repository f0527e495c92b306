// What a tablet's binary report says.
#pragma once

#include <string_view>

#include "programs/padprobe/tablet.h"

namespace kv::padprobe {

struct Counts {
  int x = 0;
  int y = 0;

  bool operator==(const Counts&) const = default;
};

struct TabletReading {
  bool out_of_proximity = false;
  bool identifier = false;
  unsigned buttons = 0;
  Counts position;

  bool operator==(const TabletReading&) const = default;
};

// The report must be complete. CoordsFromReport is for extents, which have no sign.
Counts CoordsFromReport(const ReportLayout& layout, std::string_view report);
TabletReading DecodeReport(const ReportLayout& layout, std::string_view report);

}  // namespace kv::padprobe
