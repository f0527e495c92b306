/*
 * Builds new strings from views, and reads numbers strictly. Widths and counts are ints that
 * column arithmetic may make negative, so Repeat, Mid and PadRight clamp them and their callers
 * need not. The three number readers share one template and differ in the number type and the
 * format.
 */
#include "kit/strings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace kv {
namespace {

template <class Number, class... Format>
std::optional<Number> Parse(std::string_view text, Format... format) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool plus = text.starts_with('+');
  const std::string_view digits = text.substr(plus || text.starts_with('-') ? 1 : 0);
  // std::from_chars would also take "inf" and "nan", and a minus behind the plus that is removed
  // below. Asking for a digit or a point first shuts these out: "+-5" gives nothing.
  if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.')) return std::nullopt;
  // std::from_chars knows a minus but no plus.
  if (plus) text = digits;

  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number, format...);
  // Overflow sets the error, as "40000" does for 16 bits; text left over, as in "12 ", makes stop
  // fall short of the end.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

std::string Repeat(char character, int count) {
  std::string run(std::max(count, 0), character);
  return run;
}

std::string Mid(std::string_view text, int offset, int count) {
  return std::string(text.substr(std::clamp(offset, 0, Length(text)), std::max(count, 0)));
}

std::string PadLeft(std::string_view text, int width, char fill) {
  return Repeat(fill, width - Length(text)).append(text);
}

std::string PadRight(std::string_view text, int width) {
  return std::string(text).append(std::max(width - Length(text), 0), ' ');
}

std::string Centre(std::string_view text, int width) {
  return Blanks((width - Length(text)) / 2).append(text);
}

std::string TrimLeft(std::string_view text) {
  return std::string(text.substr(std::min(text.find_first_not_of(' '), text.size())));
}

std::string TrimRight(std::string_view text) {
  // In a text of blanks the search gives npos, and npos + 1 wraps to 0, so the result is empty.
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

std::string Trim(std::string_view text) { return TrimLeft(text.substr(0, text.find_last_not_of(' ') + 1)); }

std::string UpStr(std::string_view text) {
  std::string capitals(text);
  std::ranges::transform(capitals, capitals.begin(), UpCase);
  return capitals;
}

std::optional<int> ParseInt32(std::string_view text) { return Parse<std::int32_t>(text); }

std::optional<int> ParseInt16(std::string_view text) { return Parse<std::int16_t>(text); }

std::optional<double> ParseReal(std::string_view text) {
  return Parse<double>(text, std::chars_format::fixed);
}

std::string RealStr(double value, int decimals) {
  // The largest double has 309 digits before the point, and a minus makes 310. The point and the
  // decimals are added below.
  constexpr int kLongestWholePart = 310;
  std::string text(kLongestWholePart + 1 + decimals, ' ');
  const char* end =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr;
  text.resize(end - text.data());
  return text;
}

std::string HexStr(unsigned value, int digits) {
  std::array<char, 2 * sizeof value> text{};
  char* end = std::to_chars(text.begin(), text.end(), value, 16).ptr;
  return PadLeft(UpStr({text.data(), end}), digits, '0');
}

}  // namespace kv
