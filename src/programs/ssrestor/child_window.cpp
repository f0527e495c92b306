#include "programs/ssrestor/child_window.h"

#include <algorithm>

namespace kv {
namespace {

constexpr int kTabWidth = 8;

bool IsOnDisplay(Rectangle bounds) {
  return 1 <= bounds.left && bounds.left <= bounds.right && bounds.right <= Display::kColumns &&  //
         1 <= bounds.top && bounds.top <= bounds.bottom && bounds.bottom <= Display::kRows;
}

}  // namespace

ChildWindow::ChildWindow(Console& console, Rectangle bounds) : console_(console), bounds_(bounds) {
  console_.GotoXY(std::clamp(console_.WhereX(), bounds.left, bounds.right),
                  std::clamp(console_.WhereY(), bounds.top, bounds.bottom));
}

void ChildWindow::WindowChar(char character) {
  switch (character) {
    case '\a': break;
    case '\b':
      if (console_.WhereX() > bounds_.left) console_.Write("\b \b");
      break;
    case '\t':
      do PutCell(' ');
      while ((console_.WhereX() - bounds_.left) % kTabWidth != 0);
      break;
    case '\n': LineFeed(); break;
    case '\r': console_.GotoXY(bounds_.left, console_.WhereY()); break;
    default: PutCell(character);
  }
}

void ChildWindow::PutCell(char character) {
  const bool at_right_edge = console_.WhereX() == bounds_.right;
  console_.Draw({&character, 1});
  if (!at_right_edge) return;
  console_.GotoXY(bounds_.left, console_.WhereY());
  LineFeed();
}

void ChildWindow::LineFeed() {
  if (console_.WhereY() < bounds_.bottom) return console_.GotoXY(console_.WhereX(), console_.WhereY() + 1);
  Display display = console_.Contents();
  for (int row = bounds_.top - 1; row < bounds_.bottom; ++row)
    for (int column = bounds_.left - 1; column < bounds_.right; ++column)
      display.rows[row][column] =
          row + 1 < bounds_.bottom ? display.rows[row + 1][column] : Cell{' ', console_.Attribute()};
  console_.Restore(display);
  console_.BreakLine();
}

ChildResult RunInWindow(Launcher& launcher, Console& console, const ChildCommand& command, Rectangle bounds) {
  if (!IsOnDisplay(bounds)) return {.start_error = ChildResult::kBadBounds};
  ChildWindow window(console, bounds);
  const Io<std::unique_ptr<Child>> started = launcher.Start(command);
  if (!started) return {.start_error = IOCheck(started)};

  Child& child = **started;
  console.WaitUntil([&] {
    // Drawing can take in more output, so the child has ended only once none is left.
    for (std::string text = child.TakeOutput(); !text.empty(); text = child.TakeOutput())
      for (const char character : text) window.WindowChar(character);
    return child.ExitCode().has_value();
  });
  return {.exit_code = child.ExitCode().value()};
}

}  // namespace kv
