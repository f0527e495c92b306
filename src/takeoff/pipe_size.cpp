#include "takeoff/pipe_size.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/fraction_names.h"
#include "kit/strings.h"

namespace kv {
namespace {

constexpr int kMostInches = 99;
constexpr int kTens = 10;

// A listing reads two sizes for each of its lines, so they are read without copies of the text.
std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The whole part ends before the first dash and the first slash, so it is a number exactly when it is
// digits.
std::optional<int> WholeInches(std::string_view whole) {
  if (whole.empty()) return 0;
  const std::string_view digits = WithoutBlanks(whole);
  const char* const end = digits.data() + digits.size();
  int inches = 0;
  const auto [stop, error] = std::from_chars(digits.data(), end, inches);
  if (digits.empty() || stop != end) return std::nullopt;
  return error == std::errc::result_out_of_range ? kMostInches + 1 : inches;
}

Result<PipeSize> SizeOf(std::string_view whole, std::string_view fraction) {
  const auto* name = std::ranges::find(kFractionNames, fraction);
  if (name == kFractionNames.end()) return Failure{"Illegal fraction part."};
  const std::optional<int> inches = WholeInches(whole);
  if (!inches) return Failure{"Illegal whole part."};
  if (*inches > kMostInches) return Failure{"Whole part too large."};
  return *inches * kEighthsPerInch + static_cast<int>(name - kFractionNames.begin());
}

}  // namespace

Result<PipeSize> StrToSize(std::string_view text) {
  constexpr std::size_t kNone = std::string_view::npos;
  const std::string_view size = WithoutBlanks(text);
  const std::size_t dash = size.find('-');
  const std::size_t slash = size.find('/');
  if (dash == kNone) return slash == kNone ? SizeOf(size, "") : SizeOf("", size);
  if (slash == kNone) return Failure{"Dash without Slash."};
  if (dash > slash) return Failure{"Slash before dash."};
  if (dash == 0) return Failure{"Dash with no preceeding whole number"};
  return SizeOf(size.substr(0, dash), size.substr(dash + 1));
}

// Written out digit by digit, as a listing prints two for each of its lines.
std::string SizeToStr(PipeSize size) {
  if (size <= 0) return Blanks(5);
  const int inches = std::min(size / kEighthsPerInch, kMostInches);
  const std::string_view fraction = kFractionNames.at(size % kEighthsPerInch);
  if (inches == 0) return PadLeft(fraction, 6);
  std::string text(2, ' ');
  if (inches >= kTens) text[0] = static_cast<char>('0' + inches / kTens);
  text[1] = static_cast<char>('0' + inches % kTens);
  return fraction.empty() ? text.append(4, ' ') : text.append("-").append(fraction);
}

}  // namespace kv
