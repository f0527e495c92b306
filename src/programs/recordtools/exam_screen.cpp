/*
 * Wraps the screen, key and field services so that one dialogue can scroll through all the rows.
 * Say and its relatives write to the screen alone, while List and NewLine turn to the printer once
 * there is one. The Ask methods read a field in the cursor's row and pass their options through
 * KeepingPrompt first.
 */
#include "programs/recordtools/exam_screen.h"

namespace kv::recordtools {
namespace {

constexpr int kLineWidth = ShadowScreen::kColumns - 1;  // all that the last row holds
constexpr int kNumberWidth = 5;

}  // namespace

ExamScreen::ExamScreen(ShadowScreen& screen, KeyInput& keys, Fields& fields)
    : screen_(screen), keys_(keys), fields_(fields) {
  screen_.S_SetWindow(0, ShadowScreen::kRows - 1);
}

void ExamScreen::Say(std::string_view text) {
  // Only the first piece is cut to what is left of the current row; later pieces get a whole line.
  // With 10 columns left, a text of 25 characters puts 10 here and carries the other 15 on.
  for (int room = kLineWidth - Column(); Length(text) > room; room = kLineWidth) {
    screen_.S_WriteLn(text.substr(0, room));
    text.remove_prefix(room);
  }
  screen_.S_Write(text);
}

void ExamScreen::SayLine(std::string_view text) {
  Say(text);
  screen_.S_WriteLn();
}

void ExamScreen::SkipLines(int count) {
  for (int i = 0; i < count; ++i) SayLine();
}

void ExamScreen::List(std::string_view text) {
  if (printer_)
    Checked(printer_->Write(text));
  else
    Say(text);
}

void ExamScreen::ListLines(const Lines& lines) {
  for (const std::string& line : lines) {
    List(line);
    NewLine();
  }
}

void ExamScreen::NewLine() {
  if (printer_) Checked(printer_->WriteLn());
  // While printing, List puts nothing on the screen, so this blank row is all that the screen
  // shows of a listed line.
  SayLine();
}

void ExamScreen::CloseListing() {
  if (printer_) Checked(printer_->Close());
}

KeyCode ExamScreen::AskKey(const KeySet& allowed, FieldOptions options) {
  return keys_.GetCommandKey(allowed, KeepingPrompt(options));
}

bool ExamScreen::AskFlag() {
  return keys_.GetYesNo(screen_.S_WhereXY(), NoKeys, KeepingPrompt(Option::Echo | Option::QuickYesNo));
}

std::string ExamScreen::AskText(int column, int width, const KeySet& allowed, FieldOptions options) {
  return fields_.GetLineAt({column, screen_.S_WhereY()}, width, allowed, NoKeys, KeepingPrompt(options));
}

std::optional<int> ExamScreen::AskNumber(int column, int width, Limits limits) {
  return fields_.GetInteger({column, screen_.S_WhereY()}, width, limits, NoKeys, KeepingPrompt(kExamOptions));
}

std::optional<int> ExamScreen::AskNumberAtCursor(const KeySet& terminators, FieldOptions options) {
  return fields_.GetIntAtCursor(kNumberWidth, terminators, KeepingPrompt(options));
}

FieldOptions ExamScreen::KeepingPrompt(FieldOptions options) const {
  return screen_.S_WhereY() == screen_.StatusLine() ? options | Option::KeepStatus : options;
}

}  // namespace kv::recordtools
