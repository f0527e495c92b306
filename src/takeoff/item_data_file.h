// The layout of ITEMDATA.TXT: a Ctrl-Z, eight lines of heading, then a line for each item up to a "|" line.
#pragma once

#include <string>
#include <string_view>

#include "kit/strings.h"

namespace kv {

inline constexpr std::string_view kItemDataFileName = "ITEMDATA.TXT";
inline constexpr int kItemDataHeadingLines = 8;
inline constexpr char kItemDataEndMark = '|';

struct ItemColumn {
  // Padded with blanks where the line is too short.
  std::string Of(std::string_view line) const { return PadRight(Mid(line, offset, width), width); }

  int offset;  // from 0
  int width;
};

namespace ItemColumns {
inline constexpr ItemColumn Code{0, 3};
inline constexpr ItemColumn Text{4, 20};
inline constexpr ItemColumn Flag{29, 1};
inline constexpr ItemColumn Measure{33, 3};
inline constexpr ItemColumn JointCount{39, 1};
inline constexpr ItemColumn Class{52, 1};
}  // namespace ItemColumns

}  // namespace kv
