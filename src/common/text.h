// Words, and bid numbers as text. The general string helpers are the kit's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/strings.h"

namespace kv {

// Removes all leading zeros: "000" becomes empty.
std::string StripZeros(std::string_view text);

// A bid number as file names hold it: "42" becomes "0042".
inline std::string ZeroPad4(std::string_view text) { return PadLeft(text, 4, '0'); }

constexpr bool IsByte(int number) { return number >= 0 && number <= 255; }

// Takes the first blank-separated word off a text. The blank behind the word stays.
std::string GetToken(std::string& text);

// Takes the first word off a text and reads it as a 16-bit integer.
std::optional<int> GetIntToken(std::string& text);

}  // namespace kv
