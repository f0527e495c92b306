#include "programs/recordtools/library_scan.h"

#include <cmath>

#include "common/conv_unit.h"

namespace kv::recordtools {
namespace {

constexpr double kFeetPerMetricUnit = 0.32808;

int TextToInt(std::string_view text) { return StrToInt(text).value; }

}  // namespace

std::optional<ScannedLine> ScanState::ScanAsm() {
  if (chain_.AtEnd()) return std::nullopt;
  Result<ScannedLine> line = ReadLine();
  if (line) return *std::move(line);
  errors_.ErrorBox(Concat("ScanAsm: assembly ", Trim(assembly_.Get(AsmHeader::ID)), ' ', line.Message()),
                   Severity::Warning);
  return std::nullopt;
}

Result<ScannedLine> ScanState::ReadLine() {
  Result<LibRec> record = Next();
  if (!record) return record.Error();
  ScannedLine line;
  line.ordinal = ++count_;
  line.item = record->Get(LibRec::Line);

  if (IsMiscKind(line.item)) {
    if (record = Next(); !record) return record.Error();
    line.misc = record->Get(LibRec::Misc);
  }
  if (line.item.Get(ItemRec::Syspt) != 0) {
    if (record = Next(); !record) return record.Error();
    system_ = record->Get(LibRec::System);
  }
  line.system = system_;

  Result<std::vector<Multiplier>> multipliers =
      line.item.Get(ItemRec::muL) != 0 ? ReadStepList()
                                       : std::vector{Multiplier{TextToInt(line.item.Get(ItemRec::Qlf))}};
  if (!multipliers) return multipliers.Error();
  line.multipliers = *std::move(multipliers);
  return line;
}

Result<std::vector<Multiplier>> ScanState::ReadStepList() {
  std::vector<Multiplier> list;
  for (int length = SizeRec::kContinued; length == SizeRec::kContinued;) {
    const Result<LibRec> sizes = Next();
    if (!sizes) return sizes.Error();
    for (int slot = 1; (length = sizes->Get(SizeRec::Length[slot])) >= 1; ++slot) {
      if (slot == SizeRec::Length.kLast) return Failure{"has a multiplier record with no end mark"};
      if (std::ssize(list) == kMostMultipliers) return Failure{"has too many multipliers in a list"};
      list.push_back(
          {.length = IsMetric() ? static_cast<int>(std::lround(length * kFeetPerMetricUnit)) : length,
           .direction = sizes->Get(SizeRec::Dir[slot]),
           .from_list = true});
    }
  }
  return list;
}

Result<LibRec> ScanState::Next() {
  if (chain_.AtEnd()) return Failure{"ends in the middle of a line"};
  if (chain_.HasComeRound()) return Failure{"is circular"};
  return chain_.Next();
}

Result<> LibDesc::InitScan(bool master) {
  path_ = LibraryPath(s_.sysdata, master);
  Outcome<AsmCore, LibFailure> library = AsmCore::ACoreOpen(s_.files, s_.memory, s_.errors, path_, master);
  if (!library)
    return Failure{Concat("InitScan: ", library.Error().message, '(', library.Error().io_result, ')')};
  library_.emplace(*std::move(library));
  return {};
}

Result<ScanState> LibDesc::BeginScan(std::string_view id) {
  const Result<AsmHeader> assembly = library_ ? library_->FindAsm(PadRight(id, AsmHeader::ID.Capacity()))
                                              : Failure{"unable to open: " + path_};
  if (!assembly) return Failure{"BeginScan: " + assembly.Message()};
  return ScanState(*library_, *assembly, s_.errors);
}

}  // namespace kv::recordtools
