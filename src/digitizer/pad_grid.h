// The grid of boxes that is printed on the pad.
#pragma once

#include <optional>
#include <string>

#include "kit/strings.h"
#include "platform/key_word.h"
#include "platform/pad.h"

namespace kv {

// Both count from 1, from the bottom left. The printed labels count the rows from the top.
struct PadBox {
  static constexpr int kColumns = 20;
  static constexpr int kRows = 13;
  static constexpr int kSize = 221;
  static constexpr int kLeftMargin = 55;

  static constexpr std::optional<PadBox> At(PadPoint place) {
    if (place.x < kLeftMargin || place.y < 0) return std::nullopt;
    const PadBox box{(place.x - kLeftMargin) / kSize + 1, place.y / kSize + 1};
    if (box.column > kColumns || box.row > kRows) return std::nullopt;
    return box;
  }

  // What the box's macro is kept under.
  constexpr KeyWord MacroKey() const { return {static_cast<std::uint16_t>(column + (row - 1) * kColumns)}; }

  char Letter() const { return static_cast<char>('A' + column - 1); }
  int Label() const { return kRows + 1 - row; }
  std::string Name() const { return Concat(Letter(), Label()); }

  bool operator==(const PadBox&) const = default;

  int column = 0;
  int row = 0;
};

}  // namespace kv
