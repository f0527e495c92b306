/*
 * Saves the screen, its shadow copy and the cursor position, runs one note over them until it is
 * closed, then puts them back for the prompt underneath.
 */
#include "programs/customiz/notepad.h"

#include "kit/saved_window.h"
#include "programs/customiz/open_note.h"

namespace kv::customiz {
namespace {

std::string NoteFileName(Services& s) {
  const std::string bid = s.sysdata.MustGetSys().Get(SysInfoRec::BidStr);
  return Concat(s.sysdata.GBP(bid), "NT", bid, ".PAD");
}

}  // namespace

void NotePad::PopNotePad() {
  if (!s_.memory.TryGetMem(sizeof(Display)))
    return s_.screen.StatusMessage("Not enough memory to use NotePad", true);

  const SavedScreen covered(s_.console);
  const ShadowScreen::Rows shadow = s_.screen.Copy();
  const Point cursor = s_.screen.S_WhereXY();
  s_.screen.S_ClrScr();
  if (s_.console.Cursor() == CursorShape::Hidden) s_.console.SetCursor(CursorShape::Block);
  // The cursor's line comes from the copy, as the screen itself is already cleared.
  OpenNote(s_, NoteFileName(s_), shadow.at(cursor.y).Chars, search_text_).Edit();
  s_.screen.Copy() = shadow;
  s_.screen.S_GotoXY(cursor);
}

}  // namespace kv::customiz
