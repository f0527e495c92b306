#include "takeoff/pipe_size.h"

#include <algorithm>

#include "common/conv_unit.h"
#include "common/fraction_names.h"
#include "kit/strings.h"

namespace kv {
namespace {

constexpr int kMostInches = 99;

// The whole part ends before the first dash, so it has no sign.
Result<PipeSize> SizeOf(std::string_view whole, std::string_view fraction) {
  const auto* name = std::ranges::find(kFractionNames, fraction);
  if (name == kFractionNames.end()) return Failure{"Illegal fraction part."};
  const Converted<int> inches = whole.empty() ? Converted<int>() : StrToInt(whole);
  if (inches.code != ConvCode::Good) return Failure{"Illegal whole part."};
  if (inches.value > kMostInches) return Failure{"Whole part too large."};
  return inches.value * kEighthsPerInch + static_cast<int>(name - kFractionNames.begin());
}

}  // namespace

Result<PipeSize> StrToSize(std::string_view text) {
  constexpr std::size_t kNone = std::string_view::npos;
  const std::string trimmed = Trim(text);
  const std::string_view size = trimmed;
  const std::size_t dash = size.find('-');
  const std::size_t slash = size.find('/');
  if (dash == kNone) return slash == kNone ? SizeOf(size, "") : SizeOf("", size);
  if (slash == kNone) return Failure{"Dash without Slash."};
  if (dash > slash) return Failure{"Slash before dash."};
  if (dash == 0) return Failure{"Dash with no preceeding whole number"};
  return SizeOf(size.substr(0, dash), size.substr(dash + 1));
}

std::string SizeToStr(PipeSize size) {
  if (size <= 0) return Blanks(5);
  const int inches = std::min(size / kEighthsPerInch, kMostInches);
  const std::string_view fraction = kFractionNames.at(size % kEighthsPerInch);
  if (inches == 0) return PadLeft(fraction, 6);
  return Concat(inches < 10 ? " " : "", inches, fraction.empty() ? "    " : "-", fraction);
}

}  // namespace kv
