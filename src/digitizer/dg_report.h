// What the serial digitizer sends for a touch.
#pragma once

#include <optional>
#include <string_view>

namespace kv {

// In digitizer counts.
struct DgPoint {
  int x = 0;
  int y = 0;

  bool operator==(const DgPoint&) const = default;
};

struct DgReport {
  static constexpr int kSize = 13;

  // Nothing unless the bytes are as many as a report has and end in a carriage return.
  static std::optional<DgReport> Parse(std::string_view bytes);

  DgPoint point;
  bool pen_button = false;  // otherwise the tip
  bool interference = false;
};

}  // namespace kv
