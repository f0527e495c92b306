/*
 * Holds the memo as one string with LF line ends and works out lines and columns from it on
 * demand. Each edit ends in Replace, which checks the room, sets the modified flag and moves the
 * cursor. MoveTo records the column that MoveLines later aims for, so vertical moves set the
 * cursor directly and leave that column alone.
 */
#include "kit/memo_buffer.h"

#include <algorithm>

#include "kit/strings.h"

namespace kv {
namespace {

int LineEnds(std::string_view text) { return static_cast<int>(std::ranges::count(text, '\n')); }

// Each line end takes two bytes in a file.
int StoredSize(std::string_view text) { return Length(text) + LineEnds(text); }

// A CR becomes LF, and an LF right behind a CR is dropped. So "a\r\nb", "a\rb" and "a\nb" all give
// "a\nb", while "\n\n" stays two line ends.
std::string WithPlainLineEnds(std::string_view bytes) {
  std::string text;
  char previous = 0;
  for (const char byte : bytes) {
    if (byte != '\n' || previous != '\r') text += byte == '\r' ? '\n' : byte;
    previous = byte;
  }
  return text;
}

bool IsSpace(char character) { return character == ' ' || character == '\t'; }

}  // namespace

bool MemoBuffer::Load(std::string_view bytes) {
  if (!Replace(0, End(), WithPlainLineEnds(bytes))) return false;
  // Replace has just set the flag. A load that did not fit returns earlier and leaves it as it
  // was.
  modified_ = false;
  return true;
}

std::string MemoBuffer::Bytes(int position, int count) const {
  std::string bytes;
  for (const char character : Mid(text_, position, count)) {
    if (character == '\n') bytes += '\r';
    bytes += character;
  }
  return bytes;
}

int MemoBuffer::Room() const { return capacity_ - StoredSize(text_); }

int MemoBuffer::Line() const { return LineEnds(std::string_view(text_).substr(0, cursor_)); }

int MemoBuffer::Column() const { return Length(Expand(LineStart(cursor_), cursor_)); }

int MemoBuffer::LineCount() const { return LineEnds(text_) + 1; }

std::string MemoBuffer::LineText(int line) const {
  const int start = StartOfLine(line);
  return Expand(start, LineEnd(start));
}

void MemoBuffer::MoveTo(int position) {
  cursor_ = std::clamp(position, 0, End());
  wanted_column_ = Column();
}

void MemoBuffer::MoveLines(int count) {
  cursor_ = StartOfLine(std::clamp(Line() + count, 0, LineCount() - 1));
  const int end = LineEnd(cursor_);
  // Steps on while the next character still ends within the wanted column. With tabs of 8 and a
  // wanted column of 5, a line that begins with a tab keeps the cursor before the tab, since 8 is
  // beyond 5.
  for (int column = 0; cursor_ < end; ++cursor_) {
    column = ColumnAfter(column, text_[cursor_]);
    if (column > wanted_column_) break;
  }
}

bool MemoBuffer::Find(std::string_view wanted, int from) {
  const std::size_t found = text_.find(wanted, from);
  if (found == std::string::npos) return false;
  MoveTo(static_cast<int>(found + wanted.size()));
  return true;
}

bool MemoBuffer::Insert(std::string_view bytes) { return Replace(cursor_, 0, WithPlainLineEnds(bytes)); }

bool MemoBuffer::Type(char character, bool overwrite) {
  const bool replaces = overwrite && cursor_ < LineEnd(cursor_);
  if (!Replace(cursor_, replaces ? 1 : 0, {&character, 1})) return false;
  // Blanks may run past the margin; the next other character wraps. If the wrap finds no room, the
  // character stays on the long line and the result is still true.
  if (!IsSpace(character) && Column() > layout_.right_margin) WrapWord();
  return true;
}

bool MemoBuffer::Tab(bool overwrite) {
  const int stop = ColumnAfter(Column(), '\t');
  while (overwrite && cursor_ < LineEnd(cursor_) && Column() < stop) MoveTo(cursor_ + 1);
  // Without overwriting, column 3 gets 5 blanks to reach 8. With it, blanks are needed just where
  // the line ended before the stop. Stepping over a tab cannot pass the stop, as both follow the
  // same tab width.
  return Insert(Blanks(stop - Column()));
}

// Just the blanks before the cursor count, so splitting a line inside its indent repeats that part
// alone.
bool MemoBuffer::NewLine() { return Insert('\n' + IndentBefore(cursor_)); }

void MemoBuffer::Backspace() {
  if (cursor_ > 0) Replace(cursor_ - 1, 1, {});
}

void MemoBuffer::Delete() {
  if (cursor_ < End()) Replace(cursor_, 1, {});
}

int MemoBuffer::LineStart(int position) const {
  while (position > 0 && text_[position - 1] != '\n') --position;
  return position;
}

int MemoBuffer::LineEnd(int position) const {
  return static_cast<int>(std::min(text_.find('\n', position), text_.size()));
}

// A line beyond the last gives End(), which makes LineText empty there.
int MemoBuffer::StartOfLine(int line) const {
  int position = 0;
  for (; line > 0 && position < End(); --line) position = std::min(LineEnd(position) + 1, End());
  return position;
}

int MemoBuffer::ColumnAfter(int column, char character) const {
  // With tabs of 8, a tab at column 5 leads to 8 and one at column 8 to 16.
  return character == '\t' ? (column / layout_.tab_width + 1) * layout_.tab_width : column + 1;
}

// From the start of a line.
std::string MemoBuffer::Expand(int begin, int end) const {
  std::string shown;
  for (const char character : std::string_view(text_).substr(begin, end - begin))
    shown.resize(ColumnAfter(Length(shown), character), character == '\t' ? ' ' : character);
  return shown;
}

std::string MemoBuffer::IndentBefore(int position) const {
  const auto start = text_.begin() + LineStart(position);
  return {start, std::find_if_not(start, text_.begin() + position, IsSpace)};
}

// Every change comes through here. It leaves the cursor behind the new text.
bool MemoBuffer::Replace(int position, int count, std::string_view text) {
  // Weighs the growth in stored bytes, in which a line end counts as two, so replacing one blank
  // by a line end needs one byte of room.
  if (StoredSize(text) - StoredSize(std::string_view(text_).substr(position, count)) > Room()) return false;
  text_.replace(position, count, text);
  modified_ = modified_ || count > 0 || !text.empty();
  MoveTo(position + Length(text));
  return true;
}

// The blanks before the word at the cursor become a line end. The first word of a line stays where it is.
void MemoBuffer::WrapWord() {
  // With a margin of 8, typing the last letter of "  one two" fills 9 columns. The word starts at
  // 6 and the gap at 5, so the blank becomes a line end and the indent, giving "  one\n  two".
  // Replace leaves the cursor at 8, and the 3 letters typed bring it to 11.
  const std::string indent = IndentBefore(cursor_);
  const int first_word = LineStart(cursor_) + Length(indent);
  int word = cursor_;
  while (word > first_word && !IsSpace(text_[word - 1])) --word;
  if (word == first_word) return;

  int gap = word;
  while (IsSpace(text_[gap - 1])) --gap;
  const int typed = cursor_ - word;
  if (Replace(gap, word - gap, '\n' + indent)) MoveTo(cursor_ + typed);
}

}  // namespace kv
