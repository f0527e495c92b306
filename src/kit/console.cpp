/*
 * Keeps the screen as a Display in memory and shows it on the terminal when changed_ is set. Write
 * cuts its text into runs for Put and obeys the control characters between them, while Draw hands
 * its text straight to Put. Put also feeds the transcript, so moving to another row ends the
 * transcript's line too. Both ways of writing finish in KeepUp, which may refresh and poll for
 * events.
 */
#include "kit/console.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/stop.h"

namespace kv {
namespace {

constexpr Milliseconds kRefreshInterval{33};
constexpr std::string_view kTeletypeControls = "\a\b\n\r";

}  // namespace

void Console::GotoXY(int column, int row) {
  if (column < 1 || column > Display::kColumns || row < 1 || row > Display::kRows) return;
  if (row != WhereY()) BreakLine();
  display_.cursor_column = column - 1;
  display_.cursor_row = row - 1;
  changed_ = true;
}

void Console::SetCursor(CursorShape shape) {
  display_.cursor_shape = shape;
  changed_ = true;
}

void Console::Draw(std::string_view text) {
  Put(text.substr(0, Display::kColumns - display_.cursor_column));
  // Put may leave the cursor beyond the last column. Drawing does not wrap, so the cursor goes
  // back onto the last cell.
  display_.cursor_column = std::min(display_.cursor_column, Display::kColumns - 1);
  KeepUp();
}

void Console::ClrScr() {
  // GotoXY ends the transcript's line on a change of row, which does not happen when the cursor is
  // in row 1 already.
  if (WhereY() == 1 && WhereX() > 1) BreakLine();
  for (int row = 0; row < Display::kRows; ++row) Blank(row);
  GotoXY(1, 1);
}

void Console::ClrEol() { Blank(display_.cursor_row, display_.cursor_column); }

void Console::ScrollUp(int top, int bottom) {
  if (top < 1 || top > bottom || bottom > Display::kRows) return;
  std::shift_left(display_.rows.begin() + top - 1, display_.rows.begin() + bottom, 1);
  Blank(bottom - 1);
}

void Console::ScrollDown(int top, int bottom) {
  if (top < 1 || top > bottom || bottom > Display::kRows) return;
  std::shift_right(display_.rows.begin() + top - 1, display_.rows.begin() + bottom, 1);
  Blank(top - 1);
}

void Console::Restore(const Display& display) {
  if (display.cursor_row != display_.cursor_row) BreakLine();
  display_ = display;
  changed_ = true;
}

void Console::Refresh() {
  if (changed_) terminal_.Show(display_);
  changed_ = false;
  refreshed_ = CoarseNow();
}

void Console::KeepUp() {
  // This comes before the look at the time, so a stop is obeyed at every call and not just when a
  // refresh is due.
  ThrowIfStopped();
  // Long work asks at every step, so the time is read coarsely.
  if (CoarseNow() - refreshed_ < kRefreshInterval) return;
  Refresh();
  events_.Poll();
}

bool Console::WaitUntil(const std::function<bool()>& done, Milliseconds limit) {
  const Time::time_point deadline = Time::now() + limit;
  while (!done()) {
    // Rounded up, so that a last fraction of a millisecond is slept through and not spent in a
    // loop of zero waits.
    const auto left = std::chrono::ceil<Milliseconds>(deadline - Time::now());
    Refresh();
    events_.Wait(left);
    // The time was taken before the wait, so input that came in during it gets a last hearing.
    if (left <= Milliseconds::zero()) return done();
  }
  return true;
}

void Console::WaitUntil(const std::function<bool()>& done) {
  while (!done()) {
    Refresh();
    events_.Wait();
  }
}

void Console::Delay(Milliseconds time) {
  WaitUntil([] { return false; }, time);
}

void Console::Type(std::string_view text) {
  while (!text.empty()) {
    const std::size_t room = Display::kColumns - display_.cursor_column;
    // A run ends at a control character or the right edge. With 3 columns left, "abcde" is put as
    // "abc", wraps, and goes on with "de". A control character in front gives an empty run, and
    // one byte is removed below.
    const std::string_view run = text.substr(0, std::min(text.find_first_of(kTeletypeControls), room));
    switch (text.front()) {
      case '\a': Bell(); break;
      case '\b': GotoXY(WhereX() - 1, WhereY()); break;
      case '\r': GotoXY(1, WhereY()); break;
      case '\n': LineFeed(); break;
      default: Put(run);
    }
    if (display_.cursor_column == Display::kColumns) {
      // LineFeed moves by GotoXY, which would ignore a column beyond the edge.
      display_.cursor_column = 0;
      LineFeed();
    }
    text.remove_prefix(std::max<std::size_t>(run.size(), 1));
  }
  KeepUp();
}

// The run fits its row. It may leave the cursor just beyond the last column.
void Console::Put(std::string_view run) {
  Display::Row& row = display_.rows[display_.cursor_row];
  for (const char character : run) row[display_.cursor_column++] = {character, attribute_};
  terminal_.Transcribe(run);
  changed_ = true;
}

void Console::LineFeed() {
  if (WhereY() < Display::kRows) {
    GotoXY(WhereX(), WhereY() + 1);
  } else {
    ScrollUp(1, Display::kRows);
    // The cursor stays in the bottom row, so GotoXY has no part in this and the transcript's line
    // is ended here.
    BreakLine();
  }
}

// Row and column count from 0 here, unlike in the public methods.
void Console::Blank(int row, int first_column) {
  std::fill(display_.rows[row].begin() + first_column, display_.rows[row].end(), Cell{' ', attribute_});
  changed_ = true;
}

}  // namespace kv
