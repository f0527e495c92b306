/*
 * Destructors that write back what the constructors noted, so that the end of a scope restores the
 * screen.
 */
#include "kit/saved_window.h"

#include <algorithm>

namespace kv {

SavedWindow::~SavedWindow() {
  Display display = console_.Contents();
  // A window may reach past the display; just the part within it is copied. Windows count from 1,
  // the arrays from 0.
  for (int row = std::max(window_.top, 1); row <= std::min(window_.bottom, Display::kRows); ++row)
    for (int column = std::max(window_.left, 1); column <= std::min(window_.right, Display::kColumns);
         ++column)
      display.rows[row - 1][column - 1] = saved_.rows[row - 1][column - 1];
  console_.Restore(display);
}

SavedCursor::~SavedCursor() {
  console_.GotoXY(column_, row_);
  console_.SetCursor(shape_);
  console_.SetAttribute(attribute_);
}

}  // namespace kv
