// The 24 by 80 screen that programs draw on, of which a copy is kept for fields and repaints to read.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "kit/console.h"
#include "screen/crt_layer.h"

namespace kv {

// Columns and rows count from 0.
struct Point {
  int x = 0;
  int y = 0;

  bool operator==(const Point&) const = default;
};

class ShadowScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 24;

  struct Row {
    std::string Chars = Blanks(kColumns);
    std::bitset<kColumns> Highlight;  // cells that are drawn in the swapped attribute
  };
  using Rows = std::array<Row, kRows>;

  ShadowScreen(Console& console, CrtLayer& crt) : console_(console), crt_(crt) {}

  // Clamps to the screen. Does nothing while the cursor is not tracked.
  void S_GotoXY(int column, int row);
  void S_GotoXY(Point place) { S_GotoXY(place.x, place.y); }
  int S_WhereX() const { return cursor_.x; }
  int S_WhereY() const { return cursor_.y; }
  Point S_WhereXY() const { return cursor_; }
  void SetCursorTrack(bool on) { tracking_ = on; }

  // Puts the cursor where writing straight on the console has left the display's.
  void FollowConsole() { S_GotoXY(console_.WhereX() - 1, console_.WhereY() - 1); }

  // All of these move the cursor to where they start. While the cursor is not tracked, the two that clear
  // a row leave the display alone and clear the copy only, on the cursor's row.
  void S_ClrScr();
  void S_ClrLine(int row);
  void S_ClrEol(int column, int row);
  void S_DelLine(int row);
  void S_InsLine(int row);

  // The pieces are joined as by Concat, and what does not fit the row is dropped. On rows 0 and 1, and
  // anywhere with S_WriteHi, "A(dd" is shown as "Add" with a hot A.
  template <class... Pieces>
  void S_Write(const Pieces&... pieces) {
    Write(Concat(pieces...), cursor_.y <= kLastMenuRow);
  }
  template <class... Pieces>
  void S_WriteHi(const Pieces&... pieces) {
    Write(Concat(pieces...), true);
  }
  template <class... Pieces>
  void S_WriteLn(const Pieces&... pieces) {
    S_Write(pieces...);
    NewLine();
  }

  // Ignores all but printable ASCII.
  void S_WriteChar(char character);
  void S_WriteInt(long long number) { S_Write(number); }

  // With an end column, the number is placed so that it ends just before it.
  void S_WriteReal(double value, int decimals, int end_column = 0);

  // From now on a new line at the bottom row scrolls these rows.
  void S_SetWindow(int top, int bottom);

  int StatusLine() const { return status_line_; }
  int ErrorLine() const { return status_line_ - 1; }
  void SetStatusLine(int row) { status_line_ = row; }

  // Replaces a row by a message and leaves the cursor where it was.
  void LineMsg(std::string_view text, int row, bool beep = false);

  // LineMsg on the status line.
  void StatusMessage(std::string_view text, bool beep = false) { LineMsg(text, status_line_, beep); }

  void Beep() { console_.Bell(); }

  // What the copy holds. Places are clamped as by S_GotoXY.
  std::string TextAt(Point place, int width) const;
  char CharAt(Point place) const { return TextAt(place, 1).front(); }

  // The copy itself, for pop-ups to save and put back. Changing it draws nothing.
  Rows& Copy() { return rows_; }

  // Draws from the copy in the current attribute, without hot letters or highlights.
  void RepaintRow(int row);
  void Repaint();

 private:
  static constexpr int kLastMenuRow = 1;

  struct ScrollWindow {
    int top;
    int bottom;
  };

  void Write(std::string_view text, bool mark_hot_letters);
  void Put(std::string_view text, const std::bitset<kColumns>& hot);
  void NewLine();
  void BlankCopyFromCursor();

  Console& console_;
  CrtLayer& crt_;
  Rows rows_;
  Point cursor_;
  int status_line_ = kRows - 1;
  bool tracking_ = true;
  std::optional<ScrollWindow> window_;
};

}  // namespace kv
