// The PC's text display, as a value.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace kv {

// Foreground in bits 0 to 3, background in bits 4 to 6, blinking in bit 7.
using TextAttr = std::uint8_t;

namespace Attr {
inline constexpr TextAttr Plain = 0x07;
inline constexpr TextAttr Reverse = 0x70;
inline constexpr TextAttr Bright = 0x08;
inline constexpr TextAttr Blink = 0x80;
}  // namespace Attr

struct Cell {
  char character = ' ';
  TextAttr attribute = Attr::Plain;

  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Line, Block };

// Rows and columns count from 0.
struct Display {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  using Row = std::array<Cell, kColumns>;

  std::string Text(int row) const {
    std::string text(kColumns, ' ');
    std::ranges::transform(rows[row], text.begin(), &Cell::character);
    return text;
  }

  std::array<Row, kRows> rows{};
  int cursor_column = 0;
  int cursor_row = 0;
  CursorShape cursor_shape = CursorShape::Line;
};

}  // namespace kv
