// Running a child program with its output inside a window of the screen.
#pragma once

#include "kit/console.h"
#include "platform/launcher.h"

namespace kv {

// A teletype of its own within the bounds. It starts at the cursor, or at the nearest place inside.
class ChildWindow {
 public:
  ChildWindow(Console& console, Rectangle bounds);

  void WindowChar(char character);

 private:
  void PutCell(char character);
  void LineFeed();

  Console& console_;
  Rectangle bounds_;
};

struct ChildResult {
  static constexpr int kBadBounds = 99;

  int start_error = 0;  // a DOS error, or kBadBounds
  int exit_code = 0;
};

// The output is drawn in the current attribute.
ChildResult RunInWindow(Launcher& launcher, Console& console, const ChildCommand& command, Rectangle bounds);

}  // namespace kv
