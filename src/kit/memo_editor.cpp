/*
 * Runs the memo on the screen: each turn of Edit scrolls the cursor into view, draws, reads a key
 * and applies it to the buffer. A key that neither Obey method knows ends the loop and goes back
 * to the caller. Edits that may find the buffer full report through Check, whose refused_ flag
 * feeds the status row and stops TypeIn.
 */
#include "kit/memo_editor.h"

#include <algorithm>

namespace kv {

KeyWord MemoEditor::Edit() {
  while (true) {
    ScrollToCursor();
    Draw();
    const KeyWord key = keyboard_.ReadKey();
    // Cleared after the drawing, so the message about a full text stays in sight until the next
    // key.
    refused_ = false;
    if (!(key.IsExtended() ? ObeyExtended(key.ScanCode()) : ObeyCharacter(key.Character(), overwrite_)))
      return key;
  }
}

// Inserts whatever the overwrite mode is. After the first refusal the rest is dropped, and
// characters that ObeyCharacter declines are skipped.
void MemoEditor::TypeIn(std::string_view text) {
  for (const char character : text)
    if (!refused_) ObeyCharacter(character, false);
}

void MemoEditor::BringToTop() {
  const int line = buffer_.Line();
  // A line that is already in the window stays where it is.
  if (line < top_line_ || line >= top_line_ + look_.window.Height()) top_line_ = line;
}

// These two give false for a key that is not the editor's.
bool MemoEditor::ObeyExtended(Scan scan) {
  switch (scan) {
    case Scan::Left: buffer_.MoveTo(buffer_.Position() - 1); break;
    case Scan::Right: buffer_.MoveTo(buffer_.Position() + 1); break;
    case Scan::Up: buffer_.MoveLines(-1); break;
    case Scan::Down: buffer_.MoveLines(1); break;
    case Scan::Home: buffer_.MoveToLineStart(); break;
    case Scan::End: buffer_.MoveToLineEnd(); break;
    case Scan::PgUp: Page(-1); break;
    case Scan::PgDn: Page(1); break;
    case Scan::Insert: overwrite_ = !overwrite_; break;
    case Scan::Delete: buffer_.Delete(); break;
    default: return false;
  }
  return true;
}

bool MemoEditor::ObeyCharacter(char character, bool overwrite) {
  switch (character) {
    case Key::Enter: Check(buffer_.NewLine()); break;
    case Key::Tab: Check(buffer_.Tab(overwrite)); break;
    case Key::Backspace: buffer_.Backspace(); break;
    default:
      // The cast keeps characters above 127 from counting as negative, and so as control
      // characters.
      if (static_cast<unsigned char>(character) < ' ' || character == Key::Clear) return false;
      Check(buffer_.Type(character, overwrite));
  }
  return true;
}

// One line of the old page stays in sight.
void MemoEditor::Page(int direction) {
  const int lines = direction * (look_.window.Height() - 1);
  // The window stays put when a whole page down would start beyond the text, but the cursor still
  // moves, as far as the last line at most.
  if (top_line_ + lines < buffer_.LineCount()) top_line_ = std::max(top_line_ + lines, 0);
  buffer_.MoveLines(lines);
}

void MemoEditor::Check(bool fitted) {
  refused_ = !fitted;
  if (refused_) console_.Bell();
}

void MemoEditor::ScrollToCursor() {
  const int line = buffer_.Line();
  const int column = buffer_.Column();
  const int width = look_.window.Width();
  top_line_ = std::clamp(top_line_, line - look_.window.Height() + 1, line);
  // Once the cursor's column fits the width, the view returns to the left edge at once.
  left_column_ = column < width ? 0 : std::clamp(left_column_, column - width + 1, column);
}

void MemoEditor::Draw() {
  const Rectangle& window = look_.window;
  DrawRow(look_.status_row,
          Concat(" Line ", PadRight(IntToStr(buffer_.Line() + 1), 7), "Col ",
                 PadRight(IntToStr(buffer_.Column() + 1), 7), overwrite_ ? "Overwrite" : "Insert   ",
                 refused_ ? "   The text is full." : ""),
          look_.status);
  // Rows beyond the last line get empty text, which clears what stood there.
  for (int row = 0; row < window.Height(); ++row)
    DrawRow(window.top + row, Mid(buffer_.LineText(top_line_ + row), left_column_), look_.text);
  // This lies inside the window because ScrollToCursor has run first.
  console_.GotoXY(window.left + buffer_.Column() - left_column_, window.top + buffer_.Line() - top_line_);
}

// A row that is as it should be is left alone, so that a transcript holds only what changes.
void MemoEditor::DrawRow(int row, std::string_view text, TextAttr attribute) {
  const Rectangle& window = look_.window;
  // Padded to the full width, so that a shorter line also wipes the end of a longer one.
  const std::string shown = PadRight(Cut(text, window.Width()), window.Width());
  const auto cells = console_.Contents().rows.at(row - 1).begin() + window.left - 1;
  // The attribute counts too, so a change of colour alone redraws the row.
  const auto is_drawn = [&](char character, Cell cell) { return cell == Cell{character, attribute}; };
  if (std::equal(shown.begin(), shown.end(), cells, is_drawn)) return;

  const SavedCursor cursor(console_);
  console_.SetAttribute(attribute);
  console_.GotoXY(window.left, row);
  console_.Draw(shown);
}

}  // namespace kv
