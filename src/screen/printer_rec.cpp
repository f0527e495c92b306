/*
 * Builds the ready-made records of the printer file: a full default printer, a blank one to be
 * filled in, and the header widened to the size of a record.
 */
#include "screen/printer_rec.h"

namespace kv {

PrinterRec PrinterRec::Default() {
  constexpr auto kCodes = std::to_array<std::string_view>({
      "\036",
      "\034",
      "\035",
      "\f",
      "\033F##",
      "\0336",
      "\0338",
      "\0330\036\0336",
      "\0330\036\0336",
      "\033T",
      "\033C",
      "\033I",
      "\033D",
      "\033H",
      "\037",
      "\0331",
      "\0330",
      "B",
  });
  PrinterRec printer;
  printer.Set(ID, "OkiData 192 Plus - 1987");
  printer.Set(Number, 1);
  for (int k = Commands.kFirst; k <= Commands.kLast; ++k) printer.Set(Commands[k], kCodes.at(k));
  return printer;
}

PrinterRec PrinterRec::Blank(int number) {
  PrinterRec printer;
  printer.Set(ID, "UNUSED");
  printer.Set(Number, number);
  printer.SetCommand(PrtCmd::FormFeed, "\f");
  // The character B is 66, and PageLength reads it as 66 lines to the page.
  printer.SetCommand(PrtCmd::LinesPerPage, "B");
  return printer;
}

PrinterRec PrinterHdr::AsRecord() const {
  PrinterRec record;
  // Lays the 49 bytes of the header over the start of a 277-byte record.
  record.Set(Embedded<PrinterHdr>{0}, *this);
  return record;
}

}  // namespace kv
