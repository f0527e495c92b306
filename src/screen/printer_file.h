// PRINT.DAT, and the current printer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/error_reporter.h"
#include "common/sysdata.h"
#include "platform/file_system.h"
#include "screen/printer_rec.h"

namespace kv {

inline constexpr std::string_view kPrinterFileName = "PRINT.DAT";

// The file is opened for each operation and never held open.
class PrinterFile {
 public:
  PrinterFile(FileSystem& files, Sysdata& sysdata, ErrorReporter& errors)
      : files_(files), sysdata_(sysdata), errors_(errors) {}

  // Makes the file anew if it is missing or outdated, telling the user, and loads the current printer.
  Result<> CheckPrFile();

  // These load the current printer if need be, checking the file as CheckPrFile does.
  const PrinterRec& CurRec();
  std::string GetPrtCmd(PrtCmd command) {
    return command == PrtCmd::LinesPerPage ? "" : CurRec().Command(command);
  }
  int PageLength() { return CurRec().Get(PrinterRec::PageLength); }

  // As it was when the current printer was loaded or saved.
  const PrinterHdr& Header() const { return header_; }

  Result<PrinterHdr> GetRec0();
  Result<PrinterRec> GetRecNum(int number);

  // Writes a printer to its record and makes it the current one. A number beyond the count adds a printer.
  Result<> SaveIt(const PrinterRec& printer);

 private:
  std::string Path() { return Concat(sysdata_.GetPath("PRINT"), kPrinterFileName); }
  Result<> MakePrFile();
  Result<> WriteHdr();
  void LoadCurrentPrinter();

  FileSystem& files_;
  Sysdata& sysdata_;
  ErrorReporter& errors_;
  PrinterHdr header_;
  std::optional<PrinterRec> current_;
};

}  // namespace kv
