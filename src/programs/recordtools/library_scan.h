// Walking the lines of a library assembly, each with the records that travel with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/services.h"
#include "takeoff/asm_core.h"

namespace kv::recordtools {

struct Multiplier {
  int length = 0;  // in feet, in a metric assembly too
  bool direction = false;
  bool from_list = false;  // or else it is the line's plain quantity

  bool operator==(const Multiplier&) const = default;
};

struct ScannedLine {
  int ordinal = 0;  // within the assembly, from 1
  ItemRec item;
  MiscRec misc;       // of a miscellaneous line
  SysDataRec system;  // the last one that the assembly has given
  std::vector<Multiplier> multipliers;
};

// One walk through an assembly. Its library must outlive it.
class ScanState {
 public:
  static constexpr int kMostMultipliers = 50;

  ScanState(AsmCore& library, const AsmHeader& assembly, ErrorReporter& errors)
      : assembly_(assembly), chain_(library.Contents(assembly)), errors_(errors) {}

  bool IsMetric() const { return assembly_.Get(AsmHeader::Metric); }

  // The next line, or nothing when the walk is over. Damage to the assembly is shown in the error box, and
  // ends the walk too; a link that leads outside the file is a run-time error.
  std::optional<ScannedLine> ScanAsm();

 private:
  Result<ScannedLine> ReadLine();
  Result<std::vector<Multiplier>> ReadStepList();
  Result<LibRec> Next();

  AsmHeader assembly_;
  LibChain chain_;
  ErrorReporter& errors_;
  int count_ = 0;
  SysDataRec system_;
};

// The master library or the current bid's, kept open for any number of walks.
class LibDesc {
 public:
  explicit LibDesc(Services& s) : s_(s) {}

  Result<> InitScan(bool master);

  // Fails for every ID unless InitScan has succeeded.
  Result<ScanState> BeginScan(std::string_view id);

 private:
  Services& s_;
  std::string path_;
  std::optional<AsmCore> library_;
};

}  // namespace kv::recordtools
