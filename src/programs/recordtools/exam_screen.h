// FILEEXAM's scrolling screen, and the listing that goes to it or to the printer.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/services.h"

namespace kv::recordtools {

using Lines = std::vector<std::string>;

// What FILEEXAM's prompts ask for unless they say otherwise.
inline constexpr FieldOptions kExamOptions =
    (DefaultOptions | Option::Upper | Option::Realign | Option::Backslash) - Option::BlankFill;

// The dialogue scrolls through all the rows, so a prompt may well stand on the status line. The questions
// here see to it that a key does not wipe it.
class ExamScreen {
 public:
  ExamScreen(ShadowScreen& screen, KeyInput& keys, Fields& fields);

  // These are for the screen, printing or not. A text that is too long goes on in the next row.
  void Say(std::string_view text);
  void SayLine(std::string_view text = {});
  void SkipLines(int count);
  void ClearLineAboveStatus(int distance) { screen_.S_ClrLine(screen_.StatusLine() - distance); }
  int Column() const { return screen_.S_WhereX(); }

  // The listing goes to the screen until it is given a printer. A printer fault is a run-time error.
  void PrintOn(TextWriter printer) { printer_.emplace(std::move(printer)); }
  void List(std::string_view text);
  void ListLines(const Lines& lines);
  void NewLine();  // moves the screen on as well
  void CloseListing();

  // Fields are in the cursor's row. One in which nothing is typed gives an empty text, or no number.
  KeyCode AskKey(const KeySet& allowed, FieldOptions options = kExamOptions);
  bool AskFlag();
  std::string AskText(int column, int width, const KeySet& allowed, FieldOptions options = kExamOptions);
  std::optional<int> AskNumber(int column, int width, Limits limits);
  std::optional<int> AskNumberAtCursor(const KeySet& terminators, FieldOptions options);
  KeyCode LastKey() const { return keys_.LastKey(); }

 private:
  FieldOptions KeepingPrompt(FieldOptions options) const;

  ShadowScreen& screen_;
  KeyInput& keys_;
  Fields& fields_;
  std::optional<TextWriter> printer_;
};

}  // namespace kv::recordtools
