// The memo editor: a window on a MemoBuffer, and the keys that edit it.
#pragma once

#include <string_view>

#include "kit/console.h"
#include "kit/keyboard.h"
#include "kit/memo_buffer.h"
#include "kit/saved_window.h"

namespace kv {

struct MemoLook {
  Rectangle window;
  int status_row = 0;
  TextAttr text = Attr::Plain;
  TextAttr status = Attr::Reverse;
};

class MemoEditor {
 public:
  MemoEditor(Console& console, Keyboard& keyboard, MemoBuffer& buffer, const MemoLook& look)
      : console_(console), keyboard_(keyboard), buffer_(buffer), look_(look) {}

  // Draws the window afresh and edits until a key that is not the editor's own, which it gives.
  KeyWord Edit();

  // Types text in, whatever the mode. A CR in it is Enter.
  void TypeIn(std::string_view text);

  // After a jump: a cursor's line that is outside the window becomes its top line.
  void BringToTop();

 private:
  bool ObeyExtended(Scan scan);
  bool ObeyCharacter(char character, bool overwrite);
  void Page(int direction);
  void Check(bool fitted);
  void ScrollToCursor();
  void Draw();
  void DrawRow(int row, std::string_view text, TextAttr attribute);

  Console& console_;
  Keyboard& keyboard_;
  MemoBuffer& buffer_;
  MemoLook look_;
  int top_line_ = 0;
  int left_column_ = 0;
  bool overwrite_ = false;
  bool refused_ = false;  // the last edit found the buffer full
};

}  // namespace kv
