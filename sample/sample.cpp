/*
 * Sets up the whole sample installation in one pass. WriteBase makes the directories and the
 * general files, and WriteSample then calls one writer after another for the programs' data. The
 * base has to come first, because later steps put a link and a copied program into the tools
 * directory that it makes.
 */
#include "sample/sample.h"

#include "sample/check_output.h"
#include "sample/menus.h"
#include "sample/notepad.h"
#include "sample/record_tools.h"
#include "sample/spreadsheets.h"
#include "sample/tables.h"
#include "sample/tablet_tools.h"
#include "sample/takeoff.h"
#include "screen/printer_rec.h"

namespace kv::sample {
namespace {

std::string ConfigText() {
  return TextOf({
      ". Directories",
      "DATA=" + kDataDir,
      "BIDS=" + kBidsDir,
      "MASTERTAB=" + kMasterDir,
      "TMP=" + kTmpDir,
      "TOOLS=" + kToolsDir,
      "HELP=" + kHelpDir,
      "FLOPPY=" + kFloppyDir,
      ". Digitizer",
      "DGTYPE=GTCO",
      "DGPORT=1",
      "DGBAUD=1200",
  });
}

SysInfoRec SystemRecord() {
  SysInfoRec record = SysInfoRec::New();
  record.Set(SysInfoRec::CompanyName, "Halvorsen Plumbing & Heating");
  // BidNum and BidStr give the same bid, once as a number and once as four digits, and have to
  // agree.
  record.Set(SysInfoRec::BidNum, 42);
  record.Set(SysInfoRec::BidStr, "0042");
  record.Set(SysInfoRec::ProjName, "Lakeside Middle School");
  record.Set(SysInfoRec::BidDate, "3/15/94");
  // Bid 42 is at place 2 of the directory that WriteBidDirectory writes.
  record.Set(SysInfoRec::DirecNo, 2);
  record.Set(SysInfoRec::Cur_Date, "3/02/94");
  record.Set(SysInfoRec::CurWrkVol, kBidDir);
  record.Set(SysInfoRec::PriceService, 1);
  for (const int flag : {1, 2, 5}) record.Set(SysInfoRec::ProgList[flag], true);
  for (const int flag : {1, 3}) record.Set(SysInfoRec::PrintList[flag], true);
  record.Switch(Toggle::NoDigitizer, true);
  return record;
}

// The current printer is one without control codes, so that what is printed reads well on a terminal.
std::string PrinterDefinitions() {
  constexpr int kPlainPrinter = 2;
  PrinterHdr header;
  header.Set(PrinterHdr::ID, kPrinterFile);
  header.Set(PrinterHdr::Version, PrinterHdr::kVersion);
  header.Set(PrinterHdr::Count, kPlainPrinter);
  // Count and Slots together make kMostPrinters.
  header.Set(PrinterHdr::Slots, PrinterHdr::kMostPrinters - kPlainPrinter);
  header.Set(PrinterHdr::Current, kPlainPrinter);

  std::vector records{header.AsRecord(), PrinterRec::Default()};
  // An index in this list is a printer's number, since the header takes index 0 and the default
  // printer index 1. Blank records fill the rest up to index kMostPrinters, and number 2, the
  // current printer, then gets its name.
  for (int number = kPlainPrinter; number <= PrinterHdr::kMostPrinters; ++number)
    records.push_back(PrinterRec::Blank(number));
  records[kPlainPrinter].Set(PrinterRec::ID, "Plain text printer");
  return BytesOf(records);
}

}  // namespace

void WriteBase(const Installation& installation) {
  for (const std::string& directory : {kToolsDir, kHelpDir, kMasterDir, kTmpDir, kBidDir, kFloppyDir})
    installation.MakeDirectory(directory);
  installation.Write(kConfigFile, ConfigText());
  installation.Write(kSysInfoFile, SystemRecord().View());
  installation.Write(kPrinterFile, PrinterDefinitions());
  installation.Write(R"(C:\AUTOEXEC.BAT)", TextOf({"@ECHO OFF", R"(PATH=C:\DOS;C:\XB\TOOLS)", "SET KV=XB"}));
}

void WriteSample(const Installation& installation) {
  WriteBase(installation);
  WriteMenus(installation);
  WriteSpreadsheets(installation);
  WriteTabletTools(installation);
  WriteTables(installation);
  WriteCheckedBid(installation);
  WriteTakeOffSample(installation);
  WriteBidDirectory(installation);
  WriteMelkarStandIn(installation);
  WriteNotePad(installation);
}

}  // namespace kv::sample
