/*
 * Reads keys, lines and numbers straight from the keyboard, passing over keys that are not among
 * the choices.
 */
#include "programs/tabtools/debug_console.h"

#include <algorithm>

#include "kit/line_input.h"

namespace kv::tabtools {

std::int64_t ReadNumber(std::string_view text) {
  constexpr std::int64_t kLargest = 999'999'999'999;
  const bool negative = text.starts_with('-');
  std::int64_t value = 0;
  for (const char digit : text.substr(negative ? 1 : 0)) {
    if (!IsDigit(digit)) break;
    // Capped at each digit, so a long number cannot overflow: the value before the cap stays below
    // ten trillion.
    value = std::min(value * 10 + (digit - '0'), kLargest);
  }
  return negative ? -value : value;
}

KeyCode DebugConsole::ReadChoice(const KeySet& keys, FieldOptions options) {
  while (true) {
    const char typed = keyboard_.ReadChar();
    const KeyCode key = options.Has(Option::Upper) ? UpCase(typed) : typed;
    if (!keys.Has(key)) continue;
    if (options.Has(Option::Echo)) console_.Write(key);
    return key;
  }
}

// Enter and Escape count as false, like F and N.
bool DebugConsole::ReadBool() {
  constexpr KeySet kTrueKeys{"TY"};
  return kTrueKeys.Has(ReadChoice({EnterOrEscape, kTrueKeys, "FN"}, Option::Upper));
}

std::string DebugConsole::ReadText(int limit) { return ReadLine(console_, keyboard_, limit); }

}  // namespace kv::tabtools
