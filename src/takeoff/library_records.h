// The records of an assembly library. A link is a record number, and 0 ends a chain.
#pragma once

#include "common/record.h"
#include "takeoff/bid_records.h"

namespace kv {

// Any record. An assembly's contents are one chain. Each take-off line in it is a Line record, then a Misc
// record for a miscellaneous line, a System record unless the line's Syspt is 0, and SizeRecs unless its muL
// is 0.
struct LibRec : Record<67> {
  static constexpr Int16 Link{1};
  static constexpr Embedded<ItemRec> Line{3};
  static constexpr Embedded<MiscRec> Misc{3};
  static constexpr Embedded<SysDataRec> System{3};
};

// Record 0.
struct LibHeader : Record<LibRec::kSize> {
  static constexpr Int16 FirstHeader{1};
  static constexpr Int16 Version{7};

  static constexpr int kVersion = 5;
};

// One for each assembly.
struct AsmHeader : Record<LibRec::kSize> {
  static constexpr Int16 Contents{1};
  static constexpr Int16 NextHeader{5};
  static constexpr String<5> ID{9};  // padded with blanks, like the dim3 that names it
  static constexpr String<12> Name{15};
  static constexpr Bool Metric{40};
};

// A piece of a line's multiplier list. Its entries end at the first negative length.
struct SizeRec : Record<LibRec::kSize> {
  static constexpr Array<Bool, 1, 16> Dir{3};
  static constexpr Array<Int16, 1, 16> Length{19};
  static constexpr Array<Bool, 1, 16> connected{51};

  // The list goes on in the next record. Any other negative length ends it.
  static constexpr int kContinued = -1;
};

}  // namespace kv
