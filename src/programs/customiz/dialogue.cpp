/*
 * Writes questions and notices on the screen and reads the answers. Ask and AskField both write
 * through WriteLines and then read a key or a line; AskText builds on AskField, and ReportCopy
 * ends in WaitForEnter.
 */
#include "programs/customiz/dialogue.h"

namespace kv::customiz {

void WriteLines(Services& s, std::string_view text) {
  // "a\n\nb" gives the line "a", an empty line, and then "b" from the S_Write below.
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    s.screen.S_WriteLn(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  s.screen.S_Write(text);
}

void WritePlain(Services& s, std::string_view text) {
  for (const char character : text) s.screen.S_Write(character);
}

KeyCode Ask(Services& s, std::string_view question, const KeySet& answers, FieldOptions options) {
  WriteLines(s, question);
  return s.keys.GetCommandKey({Key::Escape, answers}, options);
}

std::string AskField(Services& s, std::string_view question, int width, const KeySet& allowed,
                     FieldOptions options) {
  WriteLines(s, question);
  // The position is taken after the question is written, so the field starts right behind it.
  return s.fields.GetLineAt(s.screen.S_WhereXY(), width, allowed, EnterOrEscape, options);
}

std::string AskText(Services& s, std::string_view question, int width, const KeySet& allowed,
                    FieldOptions options) {
  const std::string text = AskField(s, question, width, allowed, options);
  // LastKey still holds the key that ended the field, as nothing has been read since.
  return s.keys.LastKey() == Key::Escape ? "" : text;
}

void WaitForEnter(Services& s) { s.keys.GetCommandKey(Key::Enter, Option::Beep); }

void ReportCopy(Services& s, std::string_view message) {
  s.screen.S_ClrLine(s.screen.ErrorLine());
  s.screen.S_WriteLn(message);
  s.screen.S_Write("<cr> to continue");
  WaitForEnter(s);
}

std::string ConfigPath(Services& s) { return Concat(s.sysdata.GetPath("DATA"), kConfigFileName); }

}  // namespace kv::customiz
