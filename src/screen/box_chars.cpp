/*
 * Turns ASCII placeholders into line-drawing characters and draws lines and boxes with them.
 * BoxChar does the lookup, and the drawing functions send its results to the CrtLayer at columns
 * and rows that count from 0.
 */
#include "screen/box_chars.h"

#include <algorithm>

namespace kv {
namespace {

// The two strings are matched by position and must stay equally long: '=' is at place 2, so it
// yields the third byte of BoxChars.
constexpr std::string_view kPlaceholders = "-|=\"{}][$+`~";
constexpr std::string_view BoxChars = "\xC4\xB3\xCD\xBA\xDA\xBF\xD9\xC0\xC2\xC3\xB4\xC1";

}  // namespace

char BoxChar(char placeholder) {
  const std::size_t place = kPlaceholders.find(placeholder);
  return place == std::string_view::npos ? '\0' : BoxChars[place];
}

void WriteBoxChar(CrtLayer& crt, char placeholder) {
  // An unknown placeholder gives 0 and draws nothing.
  if (const char drawing = BoxChar(placeholder)) crt.Crt_WriteRun({&drawing, 1});
}

void DrawHLine(CrtLayer& crt, int row, int first_column, int last_column, bool solid) {
  const auto [left, right] = std::minmax(first_column, last_column);
  std::string line;
  // From column 2 to 5, a line that is not solid is drawn at 3 and 5 and blank at 2 and 4.
  for (int column = left; column <= right; ++column) line += solid || column % 2 == 1 ? BoxChar('-') : ' ';
  crt.Crt_GotoXY(left, row);
  crt.Crt_WriteRun(line);
}

void DrawBox(CrtLayer& crt, int left, int right, int top, int bottom) {
  const auto draw_edge = [&](int row, char left_corner, char right_corner) {
    crt.Crt_GotoXY(left, row);
    // The corners take two columns, so a box from 10 to 14 has 3 line characters between them;
    // left must be less than right.
    crt.Crt_WriteRun(
        Concat(BoxChar(left_corner), Repeat(BoxChar('-'), right - left - 1), BoxChar(right_corner)));
  };
  draw_edge(top, '{', '}');
  // Touches just the two side columns, so whatever is inside the box stays on the display.
  for (int row = top + 1; row < bottom; ++row) {
    for (const int column : {left, right}) {
      crt.Crt_GotoXY(column, row);
      WriteBoxChar(crt, '|');
    }
  }
  draw_edge(bottom, '[', ']');
}

}  // namespace kv
