/*
 * Drives the system information editor with typed keys and then compares files with bytes worked
 * out by hand. The first tests cover the record of 478 bytes: how it is made, which offsets an
 * edit touches and when a change reaches the disk. Later ones use the built-in line editor on
 * CONFIG.SYS, a new file and device names. Some runs call SysEditMain on a Rig, while others
 * launch sysedit on a TempInstallation, with a file size limit, a failing printer or a terminal.
 */
#include "programs/sysedit/sysedit.h"

#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using sample::kConfigFile;
using sample::kSysInfoFile;

TEST(SysEdit, MakesANewRecordEvenWhileDatesAreStamped) {
  Rig rig;
  rig.clock.now.year = 1995;
  rig.disk.Remove(kSysInfoFile);
  rig.Run("n", SysEditMain);
  EXPECT_FALSE(rig.disk.Exists(kSysInfoFile));

  rig.Run("y\r", SysEditMain);
  std::string expected(478, '\0');
  // Without the s suffix the literal would end at its first zero byte. Numbers are stored low byte
  // first and strings behind a length byte: \x65\0 is 101, and \7 counts the letters of UNKNOWN.
  expected.replace(0, 10, "\x65\0\7UNKNOWN"s);
  expected.replace(60, 23, "\026Contractor's Standards");
  expected.replace(103, 7, "\x58\2\x3C\0\0\0\1"s);
  for (const int toggle : {10, 11, 40, 41, 47}) expected[184 + toggle] = 1;
  EXPECT_EQ(rig.disk.Read(kSysInfoFile), expected);
}

TEST(SysEdit, ChangesExactlyTheFieldsThatAreEdited) {
  const TempInstallation disk;
  // With 0xEE in every byte, a write outside the edited fields shows up in the comparison, and so
  // does a field that was skipped.
  std::string bytes(478, '\xEE');
  disk.Write(kSysInfoFile, bytes);
  const ScriptedRun run =
      RunScripted(Launch::Of(disk, "sysedit"),
                  "aAcme\rb7\rdMill\re1/2/95\rfngyh3i0\r12\rj\rk300\rlg\tc\rbd:\\x\r \ta5\r\r" +
                      Extended(Scan::PgDn) + "a63\r127\r\rq");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_THAT(run.output,
              HasSubstr(R"(Warning: path is not the default for the current bid: C:\XB\BIDS\7\)"));
  for (const auto& [offset, text] : {std::pair{2, "\4Acme"s},
                                     {53, "\7\0\0040007\4Mill"s},
                                     {89, "\0061/2/95"s},
                                     {98, "\0\xEE\2\14\0"s},
                                     {105, "\x2C\1"s},
                                     {120, "\5D:\\X\\\\BIDS\\7\\"s},
                                     {184 + 5, "\0"s},
                                     {184 + 77, "\1"s},
                                     {184 + 127, "\0"s},
                                     {466, "\3\0"s}})
    bytes.replace(offset, text.size(), text);
  EXPECT_EQ(disk.Read(kSysInfoFile), bytes);
}

TEST(SysEdit, AbortingKeepsOnlyWhatWasWrittenOnTheWay) {
  Rig rig;
  std::string bytes = rig.disk.Read(kSysInfoFile);
  // The name is typed but not saved, as the second Escape is answered with y. The toggle set by l
  // and g is on the disk at once, so giving up does not take it back.
  rig.Run("aAcme\rlg" + kEscape + "n" + kEscape + "y", SysEditMain);
  bytes[184 + 77] = 1;
  EXPECT_EQ(rig.disk.Read(kSysInfoFile), bytes);
}

TEST(SysEdit, ARecordThatCannotBeReadIsNeitherShownNorSaved) {
  const TempInstallation disk;
  disk.Write(kSysInfoFile, "short");
  // Ctrl-A goes on past the error to the closing message, while a space ends the program there;
  // the exit code is 0 both ways.
  for (const auto& [keys, goes_on] : {std::pair{kCtrlA, true}, {" "s, false}}) {
    const ScriptedRun run = RunScripted(Launch::Of(disk, "sysedit"), keys);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.output, HasSubstr(R"(Sysdata: error reading "C:\XB\DATA\SYSINFO.DAT" (100))"));
    EXPECT_THAT(run.output, Not(HasSubstr("Examine system information record")));
    EXPECT_EQ(run.output.ends_with("\nExit, stage left...\n"), goes_on) << run.output;
    EXPECT_EQ(disk.Read(kSysInfoFile), "short");
  }
}

TEST(SysEdit, TheDateOfTheDayIsEndedOnlyByEnter) {
  Rig rig;
  std::string bytes = rig.disk.Read(kSysInfoFile);
  // Escape in the middle of the date does not end it: the Enter that follows stores all six
  // characters, with \006 as their count.
  rig.Run("\ta3/4/96" + kEscape + "\rq", SysEditMain);
  bytes.replace(111, 7, "\0063/4/96");
  EXPECT_EQ(rig.disk.Read(kSysInfoFile), bytes);
}

TEST(SysEdit, TheLineEditorSavesUneditedLinesAsTheyWere) {
  const std::string long_line = Repeat('x', 90) + "\r\n";
  const std::string down = Extended(Scan::Down);
  struct Case {
    std::string before, keys, after;
  };
  // The e command replaces what follows the equals sign, or the whole line where there is none.
  // Deleting all lines leaves a blank one. In the last case one added line brings 199 to 200 and
  // the second a adds nothing, so 19 + 1 + 180 lines come back.
  for (const Case& c : {
           Case{"\032A=1\r\n" + long_line + "\032", "eD:\\Y\\\r", "\032A=D:\\Y\\\r\n" + long_line + "\032"},
           {"a\r\nb\r\n", down + down + "ewhole\ra" + kEscape + "anew\r", "a\r\nnew\r\nwhole\r\n"},
           {"a\r\nb\r\n", down + "dd", "\r\n"},
           {"", down + Extended(Scan::PgDn) + "deaonly\r", "only\r\n"},
           {Repeat('\n', 199), "a\ra " + Extended(Scan::PgDn) + down + "e!\r",
            sample::TextOf(std::vector<std::string>(19)) + "!\r\n" +
                sample::TextOf(std::vector<std::string>(180))},
       }) {
    Rig rig;
    rig.disk.Write(R"(C:\CONFIG.SYS)", c.before);
    rig.Run("t2\r" + c.keys + "qq", SysEditMain);
    EXPECT_EQ(rig.disk.Read(R"(C:\CONFIG.SYS)"), c.after) << c.keys;
  }
}

TEST(SysEdit, TheLineEditorCreatesPrintsAbandonsAndRefuses) {
  Rig rig;
  // Answering y creates the file at once, so it exists and is empty although the added line is
  // printed and then abandoned.
  rig.Run("tnew.txt\ryaone\rp" + kEscape + "yq", SysEditMain);
  EXPECT_EQ(rig.printer.printed, "one\r\n\f");
  EXPECT_EQ(rig.disk.Read(R"(C:\NEW.TXT)"), "");

  rig.disk.Write(R"(C:\NEW.TXT)", Repeat('\n', 200));
  rig.Run("tnew.txt\r" + kCtrlA + "q", SysEditMain);
  EXPECT_THAT(rig.Boxes(), ElementsAre("File has too many lines to edit"));
  EXPECT_EQ(rig.disk.Read(R"(C:\NEW.TXT)"), Repeat('\n', 200));
}

TEST(SysEdit, TheLineEditorTakesDeviceNamesForTheDevices) {
  struct Case {
    std::string name, printed;
    bool shown;
  };
  for (const Case& c : {Case{"nul", "", false}, {"Prn", "one\r\n", false}, {"CON", "", true}}) {
    Rig rig;
    // Listing the host directory before and after the run shows that no file by the device's name
    // was made.
    const auto names = [&] { return *HostNames(rig.disk.HostPath(R"(C:\)")); };
    const std::vector<std::string> before = names();
    rig.Run("t" + c.name + "\raone\rqq", SysEditMain);
    EXPECT_THAT(rig.Boxes(), ElementsAre()) << c.name;
    EXPECT_THAT(rig.Transcript(), Not(HasSubstr("doesn't exist"))) << c.name;
    EXPECT_EQ(rig.printer.printed, c.printed) << c.name;
    EXPECT_EQ(Contains(rig.Transcript(), "\none\n"), c.shown) << c.name;
    EXPECT_EQ(names(), before) << c.name;
  }
}

TEST(SysEdit, AFullDiskOrADeadPrinterIsReportedAndLosesNothing) {
  const TempInstallation disk;
  const std::string config = disk.Read(kConfigFile);
  // With a limit of zero no file can grow, so saving the shortened configuration fails, and the
  // old one must still be whole.
  const ScriptedRun full = RunScripted(Launch::Of(disk, "sysedit").WithFileSizeLimit(0), "xdq");
  EXPECT_EQ(full.exit_code, 101);
  EXPECT_THAT(full.output, HasSubstr("Runtime error 101 at "));
  EXPECT_EQ(disk.Read(kConfigFile), config);

  const Launch dead_printer = Launch::Of(disk, "sysedit").With("KV_PRN", "|exit 1");
  EXPECT_THAT(RunScripted(dead_printer, "\te q").output, HasSubstr("Zudariv: Error with printer. "));
  const ScriptedRun saved = RunScripted(dead_printer, "tprn\raone\rq");
  EXPECT_EQ(saved.exit_code, 160);
  EXPECT_THAT(saved.output, HasSubstr("Runtime error 160 at "));
}

TEST(SysEdit, RunsOnATerminal) {
  const TempInstallation disk;
  TerminalRun run(Launch::Of(disk, "sysedit"), {.rows = 24});
  run.WaitFor("Tab for next page");
  for (const auto& [row, text] : {std::pair{15, ""},
                                  {16, "Type an A to change a field"},
                                  {17, ""},
                                  {18, "                             Tab for next page )"},
                                  {19, ""}})
    EXPECT_EQ(run.Row(row).substr(0, Length(text)), text) << row;
  run.Send("x" + Tty::Down);
  run.WaitFor(" ►  DATA=");
  // \025 is Ctrl-U, which clears the wrong path typed so far, and \177 erases one of the two
  // closing backslashes, so the saved line ends in a single one.
  run.Send(
      "eQ:\\typo\025"
      R"(C:\XB\DATA\\)"
      "\177\r" +
      Tty::Delete + Tty::Escape);
  run.Answer("abandon any changes?", "nq");
  run.Answer("Tab for next page", "q");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_THAT(disk.Read(kConfigFile), HasSubstr("\nDATA=C:\\XB\\DATA\\\r\n"));
}

}  // namespace
}  // namespace kv::test
