/*
 * Draws the whole list again before each key is read, and moves the marked entry until the user
 * selects or cancels. Pick keeps the covered cells and the cursor in two locals, whose destructors
 * put them back on each way out, an exception from read_key included. Draw holds no state of its
 * own: frame, padded entries and marked row all follow from the list and the current number.
 */
#include "kit/pick_list.h"

#include "kit/saved_window.h"

namespace kv {
namespace {

constexpr char kHorizontal = '\xC4', kVertical = '\xB3';
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';

void Draw(Console& console, const PickList& list, int current) {
  const Rectangle& window = list.window;
  const int width = window.Width() - 2;
  const auto draw_at = [&](int column, int row, TextAttr attribute, const std::string& text) {
    console.GotoXY(column, row);
    console.SetAttribute(attribute);
    console.Draw(text);
  };
  const auto entry = [&](int number) {
    return PadRight(number < std::ssize(list.entries) ? Cut(list.entries[number], width) : "", width);
  };

  // The bars in front centre the header, and the resize fills up or cuts the rest: width 20 and a
  // header of 6 give 7 bars, the header and 7 bars more.
  std::string top = Repeat(kHorizontal, (width - Length(list.header)) / 2) + list.header;
  top.resize(width, kHorizontal);
  draw_at(window.left, window.top, list.normal, kTopLeft + top + kTopRight);
  for (int number = 0; number < window.Height() - 2; ++number)
    draw_at(window.left, window.top + 1 + number, list.normal, kVertical + entry(number) + kVertical);
  draw_at(window.left, window.bottom, list.normal, kBottomLeft + Repeat(kHorizontal, width) + kBottomRight);
  draw_at(window.left + 1, window.top + 1 + current, list.selected, entry(current));
  console.SetAttribute(list.normal);
}

}  // namespace

std::optional<int> Pick(Console& console, const PickList& list, int current,
                        const std::function<PickKey()>& read_key) {
  const SavedWindow covered(console, list.window);
  const SavedCursor cursor(console);
  console.SetCursor(CursorShape::Hidden);
  const int count = static_cast<int>(list.entries.size());
  while (true) {
    Draw(console, list, current);
    switch (read_key()) {
      case PickKey::Other: break;
      // Adding count first keeps the sum from going below zero: with 3 entries, Up from 0 gives (0
      // + 3 - 1) % 3 = 2, the last.
      case PickKey::Up: current = (current + count - 1) % count; break;
      case PickKey::Down: current = (current + 1) % count; break;
      case PickKey::First: current = 0; break;
      case PickKey::Last: current = count - 1; break;
      case PickKey::Select: return current;
      case PickKey::Cancel: return std::nullopt;
    }
  }
}

}  // namespace kv
