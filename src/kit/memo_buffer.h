// The text of the memo editor and the cursor in it. Nothing here draws.
#pragma once

#include <string>
#include <string_view>

namespace kv {

struct MemoLayout {
  int tab_width = 8;
  int right_margin = 78;  // the most columns that typing fills before it wraps
};

// A position counts characters from 0, a line end being one; lines and columns count from 0 too. Text comes
// in with any kind of line end and goes out with CR LF. An edit that gives false found the buffer full, and
// has changed nothing.
class MemoBuffer {
 public:
  // The capacity limits the size of Bytes().
  explicit MemoBuffer(int capacity, MemoLayout layout = {}) : capacity_(capacity), layout_(layout) {}

  // Takes a file's text, which does not count as a change, and leaves the cursor at its end.
  [[nodiscard]] bool Load(std::string_view bytes);

  std::string Bytes() const { return Bytes(0, End()); }
  std::string Bytes(int position, int count) const;
  bool Modified() const { return modified_; }
  int Room() const;

  int Position() const { return cursor_; }
  int End() const { return static_cast<int>(text_.size()); }
  int Line() const;
  int Column() const;
  int LineCount() const;

  // A line as it is shown, with its tabs expanded. Empty beyond the last.
  std::string LineText(int line) const;

  // Stops at the ends of the text.
  void MoveTo(int position);
  void MoveToLineStart() { MoveTo(LineStart(cursor_)); }
  void MoveToLineEnd() { MoveTo(LineEnd(cursor_)); }

  // Up for a negative count. The column is kept across shorter lines.
  void MoveLines(int count);

  // Puts the cursor behind the first occurrence at or after a position, if there is one.
  bool Find(std::string_view wanted, int from);

  // Inserts text as it is, and leaves the cursor behind it.
  [[nodiscard]] bool Insert(std::string_view bytes);

  // As typed: a word that passes the right margin moves to a new line. Overwriting never eats a line end.
  [[nodiscard]] bool Type(char character, bool overwrite = false);

  // Blanks up to the next tab stop. Overwriting steps over the text that is there.
  [[nodiscard]] bool Tab(bool overwrite = false);

  // The new line is indented like the one it is split from.
  [[nodiscard]] bool NewLine();

  void Backspace();
  void Delete();

 private:
  int LineStart(int position) const;
  int LineEnd(int position) const;
  int StartOfLine(int line) const;
  int ColumnAfter(int column, char character) const;
  std::string Expand(int begin, int end) const;
  std::string IndentBefore(int position) const;
  bool Replace(int position, int count, std::string_view text);
  void WrapWord();

  int capacity_;
  MemoLayout layout_;
  std::string text_;  // lines end in LF
  int cursor_ = 0;
  int wanted_column_ = 0;
  bool modified_ = false;
};

}  // namespace kv
