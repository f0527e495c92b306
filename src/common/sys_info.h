// The system record: the current bid and the installation's options.
#pragma once

#include <string_view>

#include "common/record.h"

namespace kv {

inline constexpr std::string_view kSysInfoFileName = "SYSINFO.DAT";

// The toggles that the suite acts on. The record has 129.
enum class Toggle {
  PrintToFile = 0,
  NoDigitizer = 1,
  MetricAllowed = 5,
  TakeOffNeeded = 8,
  PairsMode = 9,
  PipingMenus = 10,
  DebugTrace = 14,
  AlternateInput = 36,
  PhcForStd = 39,
  PrintingDisabled = 42,
  NoAutomaticCuts = 53,
  ItemDataLabels = 57,
  PreloadFes = 62,
  PhcForMca = 65,
  RodsByPipeSize = 68,
  PadInUse = 70,
  Grinnell = 77,
};

// The only record of SYSINFO.DAT.
struct SysInfoRec : Record<478> {
  static constexpr Int16 SysRecVers{0};
  static constexpr String<30> CompanyName{2};
  static constexpr String<19> Password{33};
  static constexpr Int16 BidNum{53};      // 0 when no bid is current
  static constexpr String<4> BidStr{55};  // BidNum as four digits
  static constexpr String<28> ProjName{60};
  static constexpr String<8> BidDate{89};
  static constexpr Bool BackedUp{98};
  static constexpr Bool WIP{99};
  static constexpr Byte Machine{100};
  static constexpr Int16 DirecNo{101};
  static constexpr Int16 MenX{103};
  static constexpr Int16 MenY{105};
  static constexpr Int16 MasterBackup{107};
  static constexpr Int16 Reserved{109};  // 1 in a new record
  static constexpr String<8> Cur_Date{111};
  static constexpr String<63> CurWrkVol{120};  // the current bid's directory
  static constexpr Array<Bool, 0, 128> Toggles{184};
  static constexpr Array<Bool, 1, 25> PrintList{415};
  static constexpr Array<Bool, 1, 25> ProgList{441};
  static constexpr Int16 PriceService{466};
  static constexpr Int16 MenuAngle{468};  // in tenths of a degree

  // What an installation starts with. No bid is current.
  static SysInfoRec New();

  bool IsOn(Toggle toggle) const { return Get(Toggles[static_cast<int>(toggle)]); }
  void Switch(Toggle toggle, bool on) { Set(Toggles[static_cast<int>(toggle)], on); }

  bool HasCurrentBid() const { return Get(BidNum) != 0 && !Get(BidStr).empty() && !Get(CurWrkVol).empty(); }

  // A file of the current bid: BidFile("TO", ".ITM") is C:\BIDS\42\TO0042.ITM.
  std::string BidFile(std::string_view prefix, std::string_view extension) const;
};

}  // namespace kv
