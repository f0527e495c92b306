// What a pop-up covers, put back when the pop-up goes.
#pragma once

#include "kit/console.h"

namespace kv {

// Puts back the cells of a window, and leaves the rest of the display and the cursor as they are by then.
class SavedWindow {
 public:
  explicit SavedWindow(Console& console, Rectangle window = {})
      : console_(console), window_(window), saved_(console.Contents()) {}
  ~SavedWindow();
  SavedWindow(const SavedWindow&) = delete;
  SavedWindow& operator=(const SavedWindow&) = delete;

 private:
  Console& console_;
  Rectangle window_;
  Display saved_;
};

// Puts back the cursor's place and shape, and the attribute.
class SavedCursor {
 public:
  explicit SavedCursor(Console& console) : console_(console) {}
  ~SavedCursor();
  SavedCursor(const SavedCursor&) = delete;
  SavedCursor& operator=(const SavedCursor&) = delete;

 private:
  Console& console_;
  int column_ = console_.WhereX();
  int row_ = console_.WhereY();
  CursorShape shape_ = console_.Cursor();
  TextAttr attribute_ = console_.Attribute();
};

// Puts back everything.
class SavedScreen {
 public:
  explicit SavedScreen(Console& console) : cells_(console), cursor_(console) {}

 private:
  SavedWindow cells_;
  SavedCursor cursor_;
};

}  // namespace kv
