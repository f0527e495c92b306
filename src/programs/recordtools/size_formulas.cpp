#include "programs/recordtools/size_formulas.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "common/conv_unit.h"
#include "kit/strings.h"

namespace kv::recordtools {
namespace {

// The standard sizes, ascending.
using SizeTable = std::span<const PipeSize>;
constexpr auto DwvSizeTable =
    std::to_array<PipeSize>({10, 12, 16, 24, 32, 40, 48, 64, 80, 96, 120, 144, 168, 192, 240, 288, 336});
constexpr auto PipeSizeTable = std::to_array<PipeSize>(
    {1,   2,   3,   4,   6,   8,   10,  12,  16,  20,  24,  28,  32,  40,  48,  64,  80,  96,  112,
     128, 144, 160, 176, 192, 240, 288, 336, 384, 432, 480, 528, 576, 624, 672, 720, 768, 864, 960});

constexpr PipeSize kLargestSize = 800;

// The nominal metric sizes that are not a multiple of the nominal inch.
constexpr int kNominalInchMm = 25;
constexpr auto kNominalSizes =
    std::to_array<std::pair<int, PipeSize>>({{10, 3}, {15, 4}, {20, 6}, {30, 10}, {40, 12}, {65, 20}});

PipeSize MmToSize(int mm) {
  constexpr int kInchInTenthsOfMm = 254;
  if (mm < 0) return 0;
  for (const auto& [nominal, size] : kNominalSizes)
    if (mm == nominal) return size;
  if (mm % kNominalInchMm != 0) return std::min(mm * 10 * kEighthsPerInch / kInchInTenthsOfMm, kLargestSize);
  const PipeSize size = mm / kNominalInchMm * kEighthsPerInch;
  return size < kLargestSize ? size : 0;
}

int FirstIndexAtLeast(PipeSize size, SizeTable table) {
  return static_cast<int>(std::lower_bound(table.begin(), table.end() - 1, size) - table.begin());
}

// Stops at the table's first size, and at its last one that is not beyond the largest.
PipeSize SizeAtIndex(int index, SizeTable table) {
  const int reachable = static_cast<int>(std::ranges::upper_bound(table, kLargestSize) - table.begin());
  return table[std::clamp(index, 0, reachable - 1)];
}

PipeSize ApplyStep(PipeSize size, int steps, SizeTable table) {
  return SizeAtIndex(FirstIndexAtLeast(size, table) + steps, table);
}

Result<PipeSize> CheckTakeOffDim(PipeSize dimension, PipeSize smallest, bool dwv) {
  if (dimension >= smallest) return dimension;
  if (dimension == 0) return Failure{"A necessary assembly dimension was not given in TakeOff"};
  return Failure{Concat("PSDT is ", dwv ? "" : "not ", "DWV. Takeoff ", Trim(SizeToStr(dimension)),
                        "\" must be greater than ", Trim(SizeToStr(smallest)))};
}

Result<PipeSize> EvalFormula(std::string_view text, const AsmSizing& sizing) {
  if (text.size() != 2 && text.size() != 4) return Failure{"Bad string in assembly. "};
  if (text[0] != 'D') return Failure{R"(Bad String : "D" is not at beginning of string)"};
  if (text[1] != '1' && text[1] != '2')
    return Failure{R"(Bad String : "D" must be followed by a "1" or "2" in the assembly)"};

  const SizeTable table = sizing.dwv ? SizeTable(DwvSizeTable) : SizeTable(PipeSizeTable);
  Result<PipeSize> size = CheckTakeOffDim(text[1] == '1' ? sizing.D1 : sizing.D2, table.front(), sizing.dwv);
  if (!size || text.size() == 2) return size;

  if (text[2] != '+' && text[2] != '-')
    return Failure{R"(Bad String : The assembly operator is not "+" or "-".)"};
  const int steps = IsDigit(text[3]) ? text[3] - '0' : 0;
  if (steps == 0) return size;
  return ApplyStep(*size, text[2] == '+' ? steps : -steps, table);
}

AsmSizeError::Kind FormulaErrorKind(std::string_view message) {
  if (Contains(message, "size")) return AsmSizeError::Kind::Size;
  return Contains(message, "dimension") ? AsmSizeError::Kind::Dimension : AsmSizeError::Kind::Formula;
}

}  // namespace

Outcome<PipeSize, AsmSizeError> EvalAsmSize(std::string_view field, const AsmSizing& sizing,
                                            ErrorReporter* errors) {
  const std::string text = Trim(field);
  const bool is_formula = Contains(text, "D");
  if (!is_formula && sizing.metric && !text.empty()) return MmToSize(StrToInt(text, errors).value);

  const Result<PipeSize> size = is_formula ? EvalFormula(text, sizing) : StrToSize(text);
  if (size) return *size;
  return AsmSizeError{is_formula ? FormulaErrorKind(size.Message()) : AsmSizeError::Kind::PlainSize,
                      size.Message(), text};
}

}  // namespace kv::recordtools
