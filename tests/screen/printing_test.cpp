/*
 * Prints reports on a rig with a fake printer and compares the exact bytes that arrive, also after
 * refusals, jams and early ends, and checks the menus that edit the printer file. That file is a
 * row of 277-byte records, a header and then the printers, so printer n starts at n * 277. The
 * header selects the printer in use, and tests patch single bytes to steer it. Scripted keys
 * answer the boxes and questions on the way.
 */
#include "screen/report_guard.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using sample::kPrinterFile;

// An octal escape takes at most three digits, so these are five bytes: ESC, the digit 0, 0x1E, ESC
// and the digit 6.
const std::string kReset = "\0330\036\0336";

// Prints numbered lines.
ProgramMain Report(int lines) {
  return [lines](Services& s) {
    SafePrintObj report(s.printing);
    report.P_Open();
    for (int line = 0; line < lines; ++line) report.P_WriteLn(line);
    report.P_EndPage();
    report.P_Close();
  };
}

std::string Lines(int lines) {
  std::string text;
  for (int line = 0; line < lines; ++line) text += Concat(line, "\r\n");
  return text;
}

void PatchPrinterFile(const Rig& rig, int offset, char byte) {
  std::string bytes = rig.disk.Read(kPrinterFile);
  bytes.at(offset) = byte;
  rig.disk.Write(kPrinterFile, bytes);
}

TEST(PrinterFile, IsMadeWhenMissingAndItsDefaultPrinterIsUsed) {
  Rig rig;
  rig.disk.Remove(kPrinterFile);
  rig.Run(" ", Report(2));
  EXPECT_THAT(rig.Boxes(), ElementsAre("Printer file created. Please enter printer info."));
  EXPECT_EQ(rig.printer.printed, kReset + "0\r\n1\r\n\f" + kReset);

  const std::string bytes = rig.disk.Read(kPrinterFile);
  ASSERT_EQ(bytes.size(), 20 * 277);
  // The path and its padding fill 41 bytes. Four little-endian words follow: 4, then 1 printer in
  // use, 18 unused, and printer 1 selected. Used and unused add up to the 19 records behind the
  // header.
  EXPECT_EQ(bytes.substr(0, 277),
            "\024C:\\XB\\DATA\\PRINT.DAT" + Repeat('\0', 20) + "\4\0\1\0\22\0\1\0"s + Repeat('\0', 228));
  EXPECT_EQ(bytes.substr(277 + 43 + 4 * 13, 5), "\4\033F##");
  // Codes start at byte 43 of a record, in 13-byte fields of a length and up to 12 codes. Field 3,
  // at 82, holds the form feed, and field 17, at 264, the page length, where B is 66.
  EXPECT_EQ(bytes.substr(19 * 277), "\6UNUSED" + Repeat('\0', 34) + "\23" + Repeat('\0', 40) + "\1\f" +
                                        Repeat('\0', 180) + "\1B" + Repeat('\0', 11));
}

TEST(PrinterFile, MendsAnOutdatedHeaderOrAWildPrinterNumber) {
  for (const auto& [offset, byte, message] :
       {std::tuple{41, '\3', "New printer file created. Please re-enter printer info.  (3)"},
        {47, '\0', "SysInfo.Dat's Printer number was too small. It was  reset to printer #1 (0)"},
        {47, '\3', "SysInfo.Dat's Printer number was too large. It was  reset to printer #1 (3)"}}) {
    Rig rig;
    PatchPrinterFile(rig, offset, byte);
    rig.Run(" ", Report(0));
    EXPECT_THAT(rig.Boxes(), ElementsAre(message));
    EXPECT_EQ(rig.disk.Read(kPrinterFile).substr(47, 2), "\1\0"s);
    // A report without lines starts no job, even though it ends a page.
    EXPECT_EQ(rig.printer.jobs, 0);
  }
}

TEST(SafePrint, EjectsOnlyAPageThatIsNotFull) {
  // With a page length of 66, the 66th line fills the page and needs no form feed, while the 67th
  // begins another page that does.
  for (const auto& [page_length, lines, ending] :
       {std::tuple{'B', 66, ""}, {'B', 67, "\f"}, {'\0', 3, "\f"}}) {
    Rig rig;
    PatchPrinterFile(rig, 2 * 277 + 265, page_length);
    rig.Run("", Report(lines));
    EXPECT_EQ(rig.printer.printed, Lines(lines) + ending);
  }
}

TEST(SafePrint, TryingAgainNeitherLosesNorRepeatsText) {
  // The first jam comes right after the five reset bytes, the second in mid-report, and the third
  // near the end: the 7000 lines take 40890 bytes.
  for (const std::size_t jam : {5, 20000, 40000}) {
    Rig rig;
    PatchPrinterFile(rig, 47, '\1');
    rig.printer.refusals = 1;
    rig.printer.jams_at = jam;
    rig.printer.jams = 2;
    // The refused job and the first jam are each answered with t. The second jam gets q, then n to
    // take the quitting back, then t.
    rig.Run("ttqnt", Report(7000));
    EXPECT_THAT(rig.terminal.waits.at(1).Text(22),
                HasSubstr("WARNING: Unable to print. Please check printer"));
    EXPECT_EQ(rig.printer.printed, kReset + Lines(7000) + "\f" + kReset);
    EXPECT_EQ(rig.Row(22) + rig.Row(23), "");
  }
}

TEST(SafePrint, SuppressingOrQuittingEndsAllPrinting) {
  for (const char* keys : {"s", "qy"}) {
    Rig rig;
    rig.printer.jams = 1;
    EXPECT_EQ(rig.Run(keys,
                      [](Services& s) {
                        Report(2)(s);
                        Report(2)(s);
                      }),
              0);
    EXPECT_EQ(rig.printer.printed, "");
    EXPECT_EQ(rig.printer.jobs, 1);
  }
}

TEST(SafePrint, QuittingAGuardedReportAsksNothingMore) {
  Rig rig;
  rig.printer.jams = 1;
  rig.Run("qy", [](Services& s) {
    ReportGuard guard(s.printing);
    guard.Report().P_Open();
    guard.Report().P_WriteLn("line");
    guard.Report().P_Close();
  });
  EXPECT_THAT(rig.Transcript(), testing::Not(HasSubstr("Printer is not open")));
}

// Trouble while a guarded report is closed ends the closing quietly, but a fault in the code fails a test
// in the build that aborts on one, as everywhere else.
TEST(SafePrint, AGuardLetsAFaultInTheCodeThroughOnlyWhereTheBuildAbortsOnIt) {
  Rig rig;
  const auto fault = [&rig](Services& s) {
    ReportGuard guard(s.printing);
    guard.Report().P_Open();
    guard.Report().P_WriteLn("line");
    // Set after the line is written, so the fault strikes when leaving the scope makes the guard
    // close the report.
    rig.printer.breaks = true;
  };
#ifdef KV_ABORT_ON_LOGIC_FAULT
  EXPECT_THROW(rig.Run("", fault), std::out_of_range);
#else
  EXPECT_EQ(rig.Run("", fault), 0);
#endif
}

TEST(SafePrint, TogglesSendAReportToAFileOrNowhere) {
  Rig rig;
  rig.disk.SetToggle(Toggle::PrintToFile, true);
  // The first name lies in a missing directory, so t is needed to try again before the second
  // name.
  rig.Run("no\\dir\rta:\\out.txt\r", Report(2));
  EXPECT_EQ(rig.disk.Read(R"(A:\OUT.TXT)"), "0\r\n1\r\n\f");
  rig.Run("\r", Report(2));
  EXPECT_EQ(rig.Row(0) + rig.Row(1), "01");
  rig.disk.SetToggle(Toggle::PrintingDisabled, true);
  rig.Run("", Report(2));
  EXPECT_EQ(rig.printer.jobs, 0);
}

TEST(SafePrint, AReportLeftOpenIsPrintedAsFarAsItGotAndOnlyAGuardedOneIsEjected) {
  Rig rig;
  rig.Run("  ", [](Services& s) {
    ReportGuard guard(s.printing);
    guard.Report().P_Open();
    guard.Report().P_WriteLn("guarded");
    // Locals are destroyed in reverse order, so this report is finished before the guarded one and
    // its line is printed first.
    SafePrintObj report(s.printing);
    report.P_WriteLn("plain");
    s.errors.FatalStop("Stop");
  });
  EXPECT_THAT(rig.Boxes(),
              ElementsAre("SafePrint: Open was never called. Output file automatically opened.", "Stop"));
  EXPECT_EQ(rig.printer.printed, "plain\r\nguarded\r\n\f");
}

TEST(PrinterMenus, AddsSelectsAndDropsChanges) {
  Rig rig;
  const auto menu = [](Services& s) { EXPECT_TRUE(s.printer_menus.PrtCntrl()); };
  const std::string down = Extended(Scan::Down);
  rig.Run("aiLaser\rc\r27 34 1 98\r" + down + "\r128\r qq", menu);
  EXPECT_THAT(rig.Transcript(), HasSubstr("Non-valid ASCII code.  Press <space bar>."));
  const std::string added = rig.disk.Read(kPrinterFile);
  // Three printers are now in use and 16 unused, and the new one, number 3, is selected.
  EXPECT_EQ(added.substr(41, 8), "\4\0\3\0\20\0\3\0"s);
  EXPECT_EQ(added.substr(3 * 277, 6), "\5Laser");
  EXPECT_EQ(added.substr(3 * 277 + 41, 16), "\3\0\4\033\"\1b"s + Repeat('\0', 9));

  rig.Run("sai!\r" + kEscape, menu);
  EXPECT_EQ(rig.disk.Read(kPrinterFile), added);
  rig.Run("s" + Extended(Scan::Up) + Extended(Scan::Up) + "aq", menu);
  EXPECT_EQ(rig.disk.Read(kPrinterFile).substr(41, 8), "\4\0\3\0\20\0\2\0"s);

  // Thirteen codes are one more than a field can hold beside its length byte.
  for (const char* codes : {"1  2", "-1", "1 2 3 4 5 6 7 8 9 10 11 12 13"})
    EXPECT_FALSE(ParseCodes(codes)) << codes;
}

TEST(PrinterMenus, TheTestPageShowsTheStylesThatAreDefined) {
  Rig rig;
  // A length of 1 in field 9 defines bold as a single zero byte, which is the \0 in the expected
  // text.
  PatchPrinterFile(rig, 2 * 277 + 43 + 9 * 13, '\1');
  rig.Run("", [](Services& s) { EXPECT_TRUE(TestPrinter(s.printers, s.outputs)); });
  EXPECT_EQ(rig.printer.printed,
            "TESTING: the default printer settings.\r\n\0\r\nTESTING: bold print.\r\n\r\nTESTING: turned off "
            "bold.\r\n"
            "\r\nTESTING: to see if a form feed is defined.\r\n\f\r\n"s);
}

}  // namespace
}  // namespace kv::test
