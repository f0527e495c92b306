// The menus that add, change, select and test printers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/text_writer.h"
#include "screen/fields.h"
#include "screen/key_input.h"
#include "screen/printer_file.h"
#include "screen/shadow_screen.h"

namespace kv {

// A command's codes in decimal, each followed by a blank, or "Command Not Defined".
std::string ShowCodes(std::string_view command);

// The command that a text such as "27 34 1" stands for: at most 12 codes from 0 to 127.
std::optional<std::string> ParseCodes(std::string_view text);

// Prints a page that shows what each of the current printer's commands does.
Result<> TestPrinter(PrinterFile& printers, Outputs& outputs);

class PrinterMenus {
 public:
  PrinterMenus(ShadowScreen& screen, KeyInput& keys, Fields& fields, PrinterFile& printers)
      : screen_(screen), keys_(keys), fields_(fields), printers_(printers) {}

  // Shows the printers and carries out one command. A printer that is saved becomes the current one.
  Result<> PrtCntrl();

 private:
  Result<> RunCommand();
  Result<> ShowPrinters();
  std::optional<int> SelectIt();
  Result<> PrtConfig(PrinterRec printer);
  void EditId(PrinterRec& printer);
  void CmdEditor(PrinterRec& printer);
  void EditCommand(PrinterRec& printer, int command);

  ShadowScreen& screen_;
  KeyInput& keys_;
  Fields& fields_;
  PrinterFile& printers_;
};

}  // namespace kv
