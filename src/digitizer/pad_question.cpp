/*
 * Asks for a single key on the status line and leaves the screen as it was. AskChoice builds the
 * prompt and the key set from whole words, then hands both to AskOnStatusLine.
 */
#include "digitizer/pad_question.h"

namespace kv {

KeyCode AskOnStatusLine(Services& s, std::string_view prompt, const KeySet& keys) {
  const Point cursor = s.screen.S_WhereXY();
  // Read before the line is cleared, or there would be nothing to put back.
  const std::string status = s.screen.TextAt({0, s.screen.StatusLine()}, ShadowScreen::kColumns);
  s.screen.S_ClrLine(s.screen.StatusLine());
  s.screen.S_WriteHi(prompt);
  const KeyCode key = s.keys.GetCommandKey(keys, UpperBeep | Option::NoHelp);
  s.screen.StatusMessage(TrimRight(status));
  s.screen.S_GotoXY(cursor);
  return key;
}

// Yes, No and Cancel become "Y(es,N(o,C(ancel " with the keys Y, N and C. At least one choice is
// needed, none may be empty, and their first letters must differ.
KeyCode AskChoice(Services& s, std::string_view question, std::initializer_list<std::string_view> choices) {
  std::string prompt(question);
  std::string letters;
  for (const std::string_view choice : choices) {
    prompt += Concat(letters.empty() ? "" : ",", choice.front(), '(', choice.substr(1));
    letters += choice.front();
  }
  const KeyCode key = AskOnStatusLine(s, prompt + ' ', {letters, Key::Escape});
  return key == Key::Escape ? letters.back() : key;
}

}  // namespace kv
