// The commands of the pad's menu.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "common/paths.h"
#include "digitizer/kv_mouse.h"
#include "digitizer/pad_question.h"
#include "screen/key_name.h"

namespace kv {
namespace {

// The marks by which the paper menu is laid straight.
constexpr auto kCrossHairs = std::to_array<PadPoint>({{276, 2652}, {4284, 2682}});
// Applies to x and y separately, so the target is a square: the first mark accepts x from 251 to
// 301.
constexpr int kCrossHairReach = 25;

bool OnCrossHair(PadPoint place) {
  return std::ranges::any_of(kCrossHairs, [place](PadPoint mark) {
    return std::abs(place.x - mark.x) <= kCrossHairReach && std::abs(place.y - mark.y) <= kCrossHairReach;
  });
}

// The widths 6 and 5 match the heading that PrintPadBoxes writes. A null macro means that the box
// has none.
std::string BoxLine(PadBox box, const Macro* macro) {
  std::string line = PadRight(Concat(box.Letter()), 6) + PadRight(IntToStr(box.Label()), 5);
  if (macro == nullptr) return line + "<Empty>";
  for (const KeyWord key : macro->keys) line += KeyName(key).text;
  return line;
}

}  // namespace

void KvMouse::PadMenu() {
  if (!CheckWorking()) return;
  // Kept because the commands move the cursor; it is put back after the status line is cleared.
  const Point cursor = s_.screen.S_WhereXY();
  switch (AskOnStatusLine(s_, "Korlet: D(efine, O(rient, P(rint, B(ackup Menu, R(estore Menu, or esc ",
                          {"BDOPR", Key::Escape})) {
    case 'B': BackUp(); break;
    case 'D': DefinePadBox(); break;
    case 'O': OrientPad(); break;
    case 'P': PrintPadBoxes(); break;
    case 'R': Restore(); break;
    default: break;
  }
  s_.screen.StatusMessage("");
  s_.screen.S_GotoXY(cursor);
}

void KvMouse::DefinePadBox() {
  if (!CheckWorking()) return;
  // The same command starts and ends a recording, so a running one is finished here and no box is
  // asked for.
  if (recorder_.Recording()) return recorder_.Finish(pad_file_);
  waiting_for_box_ = true;
  AwaitUser("Touch the box to record, then touch it again when done recording.",
            [this] { return !waiting_for_box_; });
  // A key or a click can end the wait with no box touched, and the flag would then still be set.
  waiting_for_box_ = false;
}

void KvMouse::OrientPad() {
  if (!CheckWorking()) return;
  if (recorder_.Recording()) return PadMessage("KvMouse: You can not orient the menu while recording.");
  orienting_ = true;
  // The hook is in place only during the wait, and beeps while the pen is within reach of either
  // mark.
  driver_.SetMouseHook([this](PadPoint place) {
    if (OnCrossHair(place)) s_.screen.Beep();
  });
  // With a `done` that is never true, only a key or a click ends this wait.
  AwaitUser("Locate the cross-hairs. When done, click the pen or press any key", [] { return false; });
  driver_.SetMouseHook({});
  orienting_ = false;
  pressed_ = true;  // the click that ended it is no press on a box
}

void KvMouse::PrintPadBoxes() {
  if (!CheckWorking()) return;
  const KeyCode empty_too =
      AskChoice(s_, "Should the printout show empty boxes too? ", {"Yes", "No", "Cancel"});
  // Escape arrives here as 'C' too, since AskChoice turns it into the last choice.
  if (empty_too == 'C') return;

  SafePrintObj report(s_.printing);
  report.P_Open();
  report.P_WriteLn("Col   Row  Key ");
  // Rows run downwards because labels count from the top: row 13 is label 1, so the list goes A1
  // to A13, then B1. The macro keys follow another order: A1 is kept under 1 + 12 * 20 = 241.
  for (PadBox box{.column = 1}; box.column <= PadBox::kColumns; ++box.column)
    for (box.row = PadBox::kRows; box.row >= 1; --box.row)
      if (const Macro* macro = macros_.GetMacro(box.MacroKey()); macro != nullptr || empty_too == 'Y')
        report.P_WriteLn(BoxLine(box, macro));
  report.P_FormFeed();
  report.P_Close();
}

void KvMouse::BackUp() {
  if (!AskForFloppy("Insert floppy to backup to and press <Enter> or <esc>")) return;
  ReportCopy(s_.futil.FCopy(pad_file_, FloppyFile()));
}

void KvMouse::Restore() {
  if (!AskForFloppy("Insert floppy to restore from and press <Enter> or <esc>")) return;
  const Result<> copied = s_.futil.FCopy(FloppyFile(), pad_file_);
  // The macros are loaded again only after a good copy, so "Copy complete" here means that the
  // load succeeded as well. A failed copy is reported with its own message.
  ReportCopy(copied ? LoadPadMacros(pad_file_) : copied);
}

// Shows the message itself, so callers need only return.
bool KvMouse::CheckWorking() {
  if (!working_) PadMessage("You must have a working Korlet to do that");
  return working_;
}

// Shows the message until `done`, a key or a click. Keys that end the wait are dropped.
void KvMouse::AwaitUser(std::string_view message, const std::function<bool()>& done) {
  s_.screen.StatusMessage(message);
  // Drops a click left from before, which would end the wait at once.
  driver_.TakeClick();
  const bool key_came = s_.keyboard.WaitForKeyOr([&] { return done() || driver_.TakeClick(); });
  // When `done` is met, typed keys are left for the next prompt. Otherwise the key that ended the
  // wait is read and any others are discarded.
  if (!done()) {
    if (key_came) s_.keyboard.ReadKey();
    s_.keyboard.DiscardTyped();
  }
  s_.screen.StatusMessage("");
}

bool KvMouse::AskForFloppy(std::string_view prompt) {
  if (AskOnStatusLine(s_, prompt, EnterOrEscape) == Key::Escape) return false;
  s_.screen.StatusMessage("Copying file...");
  // Brings the message to the display before the caller begins the copy.
  s_.console.Refresh();
  return true;
}

// The path and the name are joined as they stand, with no separator added.
std::string KvMouse::FloppyFile() { return s_.sysdata.GetPath("FLOPPY") + FNamePart(pad_file_); }

void KvMouse::ReportCopy(const Result<>& copied) { PadMessage(copied ? "Copy complete" : copied.Message()); }

}  // namespace kv
