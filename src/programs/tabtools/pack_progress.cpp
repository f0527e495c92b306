/*
 * Draws progress marks on the screen and builds the debug report alongside. ShowProgress counts
 * marks for the scan, and BeginMoving restarts that count for the moves. Report text for a printer
 * or file gathers in one string, which ShowTotals writes out, or the destructor if the work ended
 * earlier.
 */
#include "programs/tabtools/pack_progress.h"

#include <utility>

namespace kv::tabtools {
namespace {

constexpr int kMarksInLine = 50;
constexpr int kCountWidth = 7;

}  // namespace

// After a failure the report tells how far the packing got.
PackProgress::~PackProgress() {
  const DeferStop may_be_the_console;
  if (debug_output_) Ignore(debug_output_->Write(held_back_));
}

void PackProgress::ShowProgress() {
  // A new line starts at 0, 50, 100 and so on, headed by the marks made before it. The count is
  // padded to seven places: 50 gets five blanks.
  if (marks_ % kMarksInLine == 0) {
    screen_.S_WriteLn();
    screen_.S_Write(Blanks(kCountWidth - Length(IntToStr(marks_))), "( ", marks_, " ) ");
  }
  screen_.S_WriteChar('.');
  ++marks_;
}

void PackProgress::BeginMoving() {
  if (std::exchange(moving_, true)) return;
  marks_ = 0;
  screen_.S_WriteLn();
  screen_.S_WriteLn();
  screen_.S_Write("Moving table bodies:");
}

void PackProgress::ShowMove(const BodyMove& move) {
  const std::string_view entry =
      move.Moved() ? "Moving table body,  new rec_loc = " : "Table body stays in place,  new rec_loc = ";
  // With the report going only to a printer or file, the screen gets both the mark and the entry.
  if (!debug_to_screen_) ShowProgress();
  if (!Debugging()) return;
  screen_.S_WriteLn();
  screen_.S_Write(entry, move.rec_loc);
  if (debug_output_) held_back_ += Concat('\r', entry, move.rec_loc);
}

void PackProgress::ShowTotals(std::int64_t bytes_freed, std::int64_t bytes_in_use) {
  if (!Debugging()) return;
  screen_.S_WriteLn();
  screen_.S_WriteLn("Bytes recovered: ", bytes_freed);
  screen_.S_WriteLn("Bytes in use (not including header): ", bytes_in_use);
  if (!debug_output_) return;
  // The text is taken out before the result of the write is checked, so the destructor doesn't
  // repeat it after a failure.
  Checked(debug_output_->Write(std::exchange(held_back_, {})));
  Checked(debug_output_->WriteLn(Concat("\r\rBytes recovered:", bytes_freed)));
  Checked(debug_output_->WriteLn(Concat("Bytes in use (not including header):", bytes_in_use)));
  Checked(debug_output_->Close());
}

}  // namespace kv::tabtools
