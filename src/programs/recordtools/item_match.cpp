/*
 * Tests a take-off line against the user's request by code, first dimension and piping system. The
 * three tests are independent, so a caller can order them as it likes; only the piping system test
 * reads a file.
 */
#include "programs/recordtools/item_match.h"

namespace kv::recordtools {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kEveryCode = "*\0\0"sv;
constexpr std::string_view kEveryPipingSystem = "*";

bool FemsMatch(const ItemRec& line, std::string_view code) {
  constexpr std::string_view kLetters = "FEMS";
  constexpr std::string_view kKinds = "XYZW";
  // The two strings pair by position: X answers to F, Y to E, Z to M and W to S. IsMiscKind must
  // be tested first, so that find is not asked for another kind.
  return IsMiscKind(line) && code.starts_with(kLetters[kKinds.find(line.Get(ItemRec::Kind))]);
}

}  // namespace

bool CodeMatches(const ItemRec& line, const ItemRequest& request) {
  return request.code == kEveryCode || request.code == line.Get(ItemRec::Id) || FemsMatch(line, request.code);
}

DimensionTest DimInRange(std::string_view dimension, const ItemRequest& request) {
  std::string typeable(dimension);
  std::erase_if(typeable, [](char character) { return !WritableKeys.Has(character); });
  const std::string text = Trim(typeable);
  if (text.empty() && request.include_no_size) return {.in_range = true};

  const Result<PipeSize> size = StrToSize(text);
  const PipeSize eighths = size ? *size : 0;
  // Both ends belong to the range: from 8 to 16 eighths, a size of 12 or 16 passes and 17 does
  // not.
  return {.in_range = request.start_size <= eighths && eighths <= request.stop_size,
          .fault = size ? "" : Concat("Error converting dimension: \"", text, "\" ", size.Message())};
}

bool PipingSystems::PsdtMatches(const ItemRec& line, const ItemRequest& request) {
  if (const int number = line.Get(ItemRec::Syspt); number != number_) {
    name_ = Trim(file_.Read(number).Get(SysDataRec::pipesys));
    number_ = number;
  }
  return request.piping_system == kEveryPipingSystem || request.piping_system == name_;
}

}  // namespace kv::recordtools
