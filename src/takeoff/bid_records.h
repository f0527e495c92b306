// The records of a bid's four take-off files. Record 0 of each is a header, whose count includes itself.
#pragma once

#include <string_view>

#include "common/record.h"

namespace kv {

inline constexpr std::string_view kFormatMark = "OK";

// One take-off line of TOnnnn.ITM. Sizes and quantities are text, as they were typed.
struct ItemRec : Record<38> {
  static constexpr Chars<3> Id{0};
  static constexpr Char Kind{0};
  static constexpr Int16 mrec{1};  // of a miscellaneous line, in place of the rest of the code
  static constexpr Chars<5> dim1{3};
  static constexpr Chars<5> dim2{8};
  static constexpr Chars<5> dim3{13};  // of an assembly line, the assembly's ID
  static constexpr Chars<5> Qlf{18};   // quantity or length
  static constexpr Int16 Syspt{23};    // the SysDataRec in force
  static constexpr Int16 muL{25};      // the first MulRec of the line's list, or 0
  static constexpr Int16 hsPc{31};     // hanger length
  static constexpr Int16 jlEn{33};     // joint length
  static constexpr Bool autoJ{35};
  static constexpr Bool autoH{36};
  static constexpr Bool ML{37};  // the assembly is the master library's, not the bid's

  static constexpr char kAssemblyKind = 'A';
  static constexpr std::string_view kZeroQuantity = "0";
};

inline bool IsAssemblyLine(const ItemRec& line) { return line.Get(ItemRec::Kind) == ItemRec::kAssemblyKind; }

// W, X, Y or Z: a line whose text is a MiscRec.
inline bool IsMiscKind(const ItemRec& line) {
  const char kind = line.Get(ItemRec::Kind);
  return kind >= 'W' && kind <= 'Z';
}

struct ItmHeader : Record<ItemRec::kSize> {
  static constexpr Chars<2> Mark{0};
  static constexpr Char Units{4};
  static constexpr Char Version{8};
  static constexpr Int16 Count{23};
  static constexpr Int16 CloseCount{25};

  static constexpr char kMetric = 'M';
  static constexpr char kVersion = 'F';

  // Each header's New is that of an empty file.
  static ItmHeader New(bool metric);

  bool IsMetric() const { return Get(Units) == kMetric; }
};

// The positional data in force for a run of lines, in TOnnnn.SYS.
struct SysDataRec : Record<42> {
  static constexpr Chars<5> BPNum{0};  // blueprint
  static constexpr Chars<8> zone{5};
  static constexpr Chars<8> sysID{13};  // symbol
  static constexpr Chars<3> estimator{21};
  static constexpr String<7> pipesys{24};
  static constexpr Bool aDd{32};        // the alternate is additive, not deductive
  static constexpr Chars<3> AltNo{33};  // blank for the base bid
  static constexpr Int16 CorrF{36};     // correction factor, in hundredths
  static constexpr Int16 diGscale{38};  // digitizer scale, or 0
  static constexpr Int16 ICF{40};       // second factor, in hundredths
};

struct SysHeader : Record<SysDataRec::kSize> {
  static constexpr Chars<2> Mark{0};
  static constexpr Char Version{5};
  static constexpr Int16 Count{38};

  static constexpr char kVersion = 'A';

  static SysHeader New();
};

// The text of a miscellaneous line, in TOnnnn.MSC.
struct MiscRec : Record<38> {
  static constexpr String<20> Description{0};
  static constexpr String<7> Tab_name{21};
  static constexpr String<5> Spec_id{29};
  static constexpr Byte Which_spec{35};
  static constexpr Int16 Iptr{36};  // the number of the line
};

struct MiscHeader : Record<MiscRec::kSize> {
  static constexpr Char m_Vers{0};
  static constexpr Int16 m_nel{1};

  static constexpr char kVersion = 'A';

  static MiscHeader New();
};

// One entry of a line's multiplier list, in TOnnnn.MUL. A list runs on to the first entry marked last.
struct MulRec : Record<5> {
  static constexpr Int16 Length{0};
  static constexpr Bool Dir{2};
  static constexpr Bool last_rec{3};
  static constexpr Bool connected{4};
};

struct MulHeader : Record<MulRec::kSize> {
  static constexpr Int16 Count{0};

  static MulHeader New();
};

}  // namespace kv
