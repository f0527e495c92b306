// A real terminal, driven through ncurses.
#pragma once

#include <bitset>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>

#include "platform/display.h"
#include "platform/event_loop.h"
#include "platform/key_word.h"

struct screen;

namespace kv {

// The display row to leave out on a terminal that is one row short. The 25th row, when in use, is always
// drawn on the terminal's last.
int RowToHide(const Display& display);

class CursesTerminal : public EventSource {
 public:
  // Takes over the program's terminal. Gives null when there is none.
  static std::unique_ptr<CursesTerminal> Open(EventLoop& events);

  CursesTerminal(EventLoop& events, std::FILE* stream, ::screen* session);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  bool HasColour() const { return colour_; }
  bool IsLost() const { return lost_; }
  int VisibleRows() const;

  void Show(const Display& display);
  void Bell();
  void SetCtrlCStops(bool stops);
  std::optional<KeyWord> NextKey();

  int Watched() const override;
  void Service() override;

 private:
  void Draw();
  void DrawRow(int line, const Display::Row& row);
  short ColourPair(TextAttr attribute);
  void LeaveDisplayAsText();

  std::FILE* stream_;
  ::screen* session_;
  bool unicode_;
  bool colour_;
  bool lost_ = false;
  std::bitset<64> pairs_made_;
  Display shown_;
  std::deque<KeyWord> keys_;
  EventLoop::Subscription subscription_;
};

}  // namespace kv
