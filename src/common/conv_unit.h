// Forgiving conversions of what users type: they give the best number they can, and say what was wrong.
#pragma once

#include <string_view>

#include "common/error_reporter.h"

namespace kv {

enum class ConvCode { Good, Empty, Blank, NonDigit, TooBig, NegativeDecimals, TooShort };

template <class Number>
struct [[nodiscard]] Converted {
  Number value{};
  ConvCode code = ConvCode::Good;
};

// With a reporter each fault is also shown in the error box; without one the conversion is silent.

// A real number. Whatever follows the number is dropped without complaint.
Converted<double> Find(std::string_view text, ErrorReporter* errors = nullptr);

// An integer. One beyond plus or minus 32767 gives 32767.
Converted<int> StrToInt(std::string_view text, ErrorReporter* errors = nullptr);

// Shows the fault, if there is a reporter, and gives the code back.
ConvCode ConvError(ConvCode code, std::string_view text, ErrorReporter* errors);

// 1 for a power below 1.
double Pow10(int power);

}  // namespace kv
