// The records of PRINT.DAT, the printer definitions.
#pragma once

#include <string>

#include "common/record.h"

namespace kv {

enum class PrtCmd {
  Pica,        // 10 characters to the inch
  Elite,       // 12
  Compressed,  // 15
  FormFeed,
  SetFormLength,
  SixLinesPerInch,
  EightLinesPerInch,
  Initialize,
  Terminate,
  StartBold,
  StartUnderline,
  StopBold,
  StopUnderline,
  Enhanced,
  DoubleWidth,
  NearLetterQuality,
  UtilityMode,
  LinesPerPage,  // never sent: its first code is the page length
};

// Records 1 to 19.
struct PrinterRec : Record<277> {
  static constexpr String<40> ID{0};
  static constexpr Int16 Number{41};
  static constexpr Array<String<12>, 0, 17> Commands{43};
  static constexpr Byte PageLength{Commands[static_cast<int>(PrtCmd::LinesPerPage)].offset + 1};

  static PrinterRec Default();
  static PrinterRec Blank(int number);

  std::string Command(PrtCmd command) const { return Get(Commands[static_cast<int>(command)]); }
  void SetCommand(PrtCmd command, std::string_view codes) { Set(Commands[static_cast<int>(command)], codes); }
};

// The start of record 0. The rest of it is zeros.
struct PrinterHdr : Record<49> {
  static constexpr int kVersion = 4;
  static constexpr int kMostPrinters = 19;

  static constexpr String<40> ID{0};  // the file's path when it was made
  static constexpr Int16 Version{41};
  static constexpr Int16 Count{43};  // printers defined
  static constexpr Int16 Slots{45};  // blank records left
  static constexpr Int16 Current{47};

  PrinterRec AsRecord() const;
};

}  // namespace kv
