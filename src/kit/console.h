// The cursor-addressed text console.
#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "kit/strings.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/event_loop.h"
#include "platform/terminal.h"

namespace kv {

// A rectangle of the console, edges included. Columns and rows count from 1.
struct Rectangle {
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }

  int left = 1;
  int top = 1;
  int right = Display::kColumns;
  int bottom = Display::kRows;
};

// Columns and rows count from 1 here. Output changes a Display in memory, which reaches the terminal
// before every wait and some thirty times a second during long work.
class Console {
 public:
  Console(Terminal& terminal, EventLoop& events) : terminal_(terminal), events_(events) {}

  bool HasColour() const { return terminal_.HasColour(); }
  int VisibleRows() const { return terminal_.VisibleRows(); }

  // A place outside the display is ignored.
  void GotoXY(int column, int row);
  int WhereX() const { return display_.cursor_column + 1; }
  int WhereY() const { return display_.cursor_row + 1; }
  CursorShape Cursor() const { return display_.cursor_shape; }
  void SetCursor(CursorShape shape);

  // The attribute of whatever is written or cleared from now on.
  TextAttr Attribute() const { return attribute_; }
  void SetAttribute(TextAttr attribute) { attribute_ = attribute; }

  // Writes like a teletype: obeys bell, backspace, CR and LF, wraps at the right edge, scrolls at the
  // bottom. The pieces are joined as by Concat.
  template <class... Pieces>
  void Write(const Pieces&... pieces) {
    Type(Concat(pieces...));
  }
  template <class... Pieces>
  void WriteLn(const Pieces&... pieces) {
    Type(Concat(pieces..., "\r\n"));
  }

  // Draws every byte as its picture, from the cursor to the right edge at most.
  void Draw(std::string_view text);

  // Ends the transcript's line where the next text starts a new line without a change of row.
  void BreakLine() { terminal_.TranscribeLineEnd(); }

  void ClrScr();
  void ClrEol();

  // Move the rows from `top` to `bottom` by one, bringing in a blank row. The cursor stays.
  void ScrollUp(int top, int bottom);
  void ScrollDown(int top, int bottom);

  // The whole display, for saving and printing. Restore never throws, so a destructor may call it.
  const Display& Contents() const { return display_; }
  void Restore(const Display& display);

  void Bell() { terminal_.Bell(); }

  // Brings the terminal up to date.
  void Refresh();

  // For long work: now and then refreshes, takes in keys and device input, and obeys a request to stop.
  // Writing calls it.
  void KeepUp();

  // Sleeps until `done`, which is asked again whenever a device has had input. False when the time ran out.
  bool WaitUntil(const std::function<bool()>& done, Milliseconds limit);
  void WaitUntil(const std::function<bool()>& done);
  void Delay(Milliseconds time);

 private:
  using Time = std::chrono::steady_clock;

  void Type(std::string_view text);
  void Put(std::string_view run);
  void LineFeed();
  void Blank(int row, int first_column = 0);

  Terminal& terminal_;
  EventLoop& events_;
  Display display_;
  TextAttr attribute_ = Attr::Plain;
  bool changed_ = true;
  Time::time_point refreshed_ = CoarseNow();
};

}  // namespace kv
