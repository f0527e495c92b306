/*
 * Collects a line key by key and keeps the echo on the screen in step with it, rubbing out one
 * cell for each character taken back.
 */
#include "kit/line_input.h"

namespace kv {
namespace {

// Backspace alone would not go back over the edge where a long line has wrapped.
void RubOut(Console& console) {
  // In column 1 the last character stands at the right edge of the row above.
  const bool wrapped = console.WhereX() == 1;
  const int column = wrapped ? Display::kColumns : console.WhereX() - 1;
  const int row = console.WhereY() - (wrapped ? 1 : 0);
  console.GotoXY(column, row);
  // Write would wrap at the right edge and could scroll; Draw does not.
  console.Draw(" ");
  console.GotoXY(column, row);
}

}  // namespace

std::string ReadLine(Console& console, Keyboard& keyboard, int limit) {
  std::string line;
  for (char key = keyboard.ReadChar(); key != Key::Enter; key = keyboard.ReadChar()) {
    if (key == Key::Backspace || key == Key::Escape || key == Key::Clear) {
      // On an empty line Backspace gives -1 here, and the loop's test for an empty line stops it.
      const int kept = key == Key::Backspace ? Length(line) - 1 : 0;
      for (; !line.empty() && Length(line) > kept; line.pop_back()) RubOut(console);
    } else if (static_cast<unsigned char>(key) >= ' ' && Length(line) < limit) {
      line += key;
      console.Write(key);
    }
  }
  console.WriteLn();
  return line;
}

}  // namespace kv
