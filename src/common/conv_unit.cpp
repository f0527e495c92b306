/*
 * Converts typed text to numbers, giving a value even when there is a fault, with a code beside
 * it. StrToInt checks the digits itself and leaves the conversion to Find. Both report through
 * ConvError, which hands the code back for the result.
 */
#include "common/conv_unit.h"

#include <array>
#include <cmath>

#include "kit/strings.h"

namespace kv {
namespace {

constexpr int kLargestInteger = 32767;

// Indexed by ConvCode, so the order must match; the empty first text belongs to Good.
constexpr auto kConvTexts = std::to_array<std::string_view>({
    "",
    "Find received an empty string: ",
    "Find received a blank string: ",
    "Find found a non-digit: ",
    "RealToLI: real number too big",
    "RealToStr: DP is negative",
    "Requested length too short:",
});

}  // namespace

Converted<double> Find(std::string_view text, ErrorReporter* errors) {
  std::string number = TrimLeft(text);
  if (number.empty()) return {0.0, ConvError(text.empty() ? ConvCode::Empty : ConvCode::Blank, "", errors)};

  if (number.starts_with('.')) number.insert(number.begin(), '0');
  if (number.ends_with('.')) number += '0';
  // After ".5" has become "0.5" and "5." has become "5.0", this cuts "12 ft" down to "12".
  number = number.substr(0, number.find_first_not_of("0123456789.-+"));
  if (const std::optional<double> value = ParseReal(number)) return {*value};
  return {0.0, ConvError(ConvCode::NonDigit, number, errors)};
}

Converted<int> StrToInt(std::string_view text, ErrorReporter* errors) {
  const std::string trimmed = Trim(text);
  // The search starts behind a leading minus. For "-12x" it stops at 3, so the result is -12 with
  // NonDigit.
  const std::size_t digits_end = trimmed.find_first_not_of("0123456789", trimmed.starts_with('-') ? 1 : 0);
  ConvCode code = ConvCode::Good;
  if (digits_end != std::string::npos || trimmed == "-")
    code = ConvError(ConvCode::NonDigit, trimmed, errors);

  const Converted<double> real = Find(std::string_view(trimmed).substr(0, digits_end), errors);
  // The bound is tested on the double, because converting one beyond the range of int is
  // undefined.
  const int value = std::abs(real.value) > kLargestInteger ? kLargestInteger : static_cast<int>(real.value);
  return {value, code == ConvCode::Good ? real.code : code};
}

ConvCode ConvError(ConvCode code, std::string_view text, ErrorReporter* errors) {
  if (errors != nullptr)
    errors->ErrorBox(Concat("ConvUnit: ", kConvTexts.at(static_cast<int>(code)), " \"", text, '"'),
                     Severity::Warning);
  return code;
}

double Pow10(int power) {
  double result = 1.0;
  for (int i = 0; i < power; ++i) result *= 10.0;
  return result;
}

}  // namespace kv
