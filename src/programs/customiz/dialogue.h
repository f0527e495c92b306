// The questions and notices that all of CUSTOMIZ's screens use.
#pragma once

#include <string>
#include <string_view>

#include "screen/services.h"

namespace kv::customiz {

// Writes a text of several lines, each ended by "\n". What follows the last one gets no line end.
void WriteLines(Services& s, std::string_view text);

// Writes text from a file as it is: a "(" in it never marks a hot letter.
void WritePlain(Services& s, std::string_view text);

// These write the question as WriteLines does. They take Escape too.
KeyCode Ask(Services& s, std::string_view question, const KeySet& answers, FieldOptions options);
inline KeyCode AskYesNo(Services& s, std::string_view question, FieldOptions options = UpperBeep) {
  return Ask(s, question, "NY", options);
}

// A field behind the question: what was typed, whether Enter or Escape ended it.
std::string AskField(Services& s, std::string_view question, int width, const KeySet& allowed,
                     FieldOptions options);

// The same, but Escape gives an empty text, whatever was typed.
std::string AskText(Services& s, std::string_view question, int width, const KeySet& allowed,
                    FieldOptions options);

void WaitForEnter(Services& s);

// Shows how a copy went on the error line, and waits.
void ReportCopy(Services& s, std::string_view message);

// The path of KVT.TXT, for changing it.
std::string ConfigPath(Services& s);

}  // namespace kv::customiz
