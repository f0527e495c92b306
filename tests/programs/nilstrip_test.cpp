/*
 * Checks that the strip program drops the item records whose quantity is blank or zero and leaves
 * the item file alone when it is refused or fails. Item files are built in memory with filler
 * around the two fields that matter, so a byte changed by mistake shows up when whole files are
 * compared. The stripped records go to a work file first and are then copied over the original,
 * which is why failures are provoked at both stages. Some tests call the program's main function
 * in process, others start the real program.
 */
#include "programs/recordtools/nilstrip.h"

#include "sample/takeoff_builders.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::kItemFile;

const std::string kWorkFile = sample::kTmpDir + "0042.ITM";

// Every byte that NILSTRIP has no business with is filled.
std::string ItemFile(int count, const std::vector<std::string>& quantities) {
  // Header and records are 38 bytes each: 23 + 2 + 13 and 18 + 5 + 15. The count is stored low
  // byte first.
  std::string bytes =
      Repeat('h', 23) + static_cast<char>(count) + static_cast<char>(count >> 8) + Repeat('h', 13);
  for (const std::string& quantity : quantities)
    bytes += Repeat('a', 18) + PadRight(quantity, 5) + Repeat('z', 15);
  return bytes;
}

TEST(NilStrip, StripsOnlyQuantitiesThatAreBlankOrZero) {
  struct Case {
    std::vector<std::string> before, after;
    std::string told;
  };
  for (const Case& c : {
           // Five of these go: "0", "  0", "", "000" and "0.0". Text such as "." or "0 0" is not a
           // zero and stays.
           Case{{"0", "1", "  0", "0.5", "", "00.25", "000", ".5", "0.0", "12.0", "?", "0x", ".", "0 0"},
                {"1", "0.5", "00.25", ".5", "12.0", "?", "0x", ".", "0 0"},
                "5 records were stripped."},
           {{"0"}, {}, "1 record was stripped."},
           {{}, {}, "0 records were stripped."},
       }) {
    const TempInstallation disk;
    // The stored count is one more than the number of records, before and after the strip.
    disk.Write(kItemFile, ItemFile(std::ssize(c.before) + 1, c.before));
    // A stray file from earlier; the directory has to be empty at the end, so it must go too.
    disk.Write(sample::kTmpDir + "OLD.TMP", "");
    const ScriptedRun run = RunScripted(Launch::Of(disk, "nilstrip"), "y ");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.output, HasSubstr(c.told));
    EXPECT_THAT(run.output, Not(HasSubstr("ConvUnit")));  // a quantity that is no number is no error
    EXPECT_EQ(disk.Read(kItemFile), ItemFile(std::ssize(c.after) + 1, c.after));
    EXPECT_TRUE(std::filesystem::is_empty(disk.HostPath(sample::kTmpDir)));
  }
}

TEST(NilStrip, RefusingOrADamagedFileChangesNothing) {
  struct Case {
    std::string bytes, keys;
    int exit_code;
  };
  for (const Case& c : {
           // The two refusals end with 0. A count of 4 promises three records where two exist, so
           // reading runs off the end (100); a count of 0 is out of range (201); two bytes are too
           // short for a header (100).
           Case{ItemFile(2, {"0"}), "n", 0},
           {ItemFile(2, {"0"}), kEscape, 0},
           {ItemFile(4, {"0", "1"}), "y ", 100},
           {ItemFile(0, {"0", "1"}), "y ", 201},
           {"OK", "y ", 100},
       }) {
    Rig rig;
    rig.disk.Write(kItemFile, c.bytes);
    EXPECT_EQ(rig.Run(c.keys, NilStripMain), c.exit_code);
    EXPECT_EQ(Contains(rig.Transcript(), "NILSTRIP"), c.exit_code != 0);
    EXPECT_EQ(rig.disk.Read(kItemFile), c.bytes);
  }
}

TEST(NilStrip, AMissingItemFileIsNotCreated) {
  Rig rig;
  rig.Run("y" + kCtrlA, NilStripMain);
  EXPECT_THAT(rig.Boxes(), ElementsAre("Unable to open " + kItemFile + " (2)"));
  EXPECT_FALSE(rig.disk.Exists(kItemFile));
}

TEST(NilStrip, AFailedCopyKeepsBothFilesAndReportsNoCount) {
  for (const FileStep step : {FileStep::Write, FileStep::Commit}) {
    Rig rig;
    rig.disk.Write(kItemFile, ItemFile(3, {"0", "7"}));
    rig.files.Fail(step, "TO0042.ITM");
    rig.Run("y" + kCtrlA, NilStripMain);
    EXPECT_THAT(rig.Boxes(), ElementsAre(HasSubstr("while writing")));
    EXPECT_THAT(rig.Transcript(), Not(HasSubstr("stripped")));
    EXPECT_EQ(rig.disk.Read(kItemFile), ItemFile(3, {"0", "7"}));
    // The work file is already complete, with one record and a count of 2, when copying it back
    // fails.
    EXPECT_EQ(rig.disk.Read(kWorkFile), ItemFile(2, {"7"}));
  }
}

TEST(NilStrip, TheProgressMarksSweepBackAndForth) {
  for (const auto& [lines, marks] :
       {std::pair{41, Blanks(20) + Repeat('>', 35) + "<<<"}, {83, Blanks(18) + ">>>>>" + Repeat('<', 35)}}) {
    Rig rig;
    rig.disk.Write(kItemFile, ItemFile(lines + 1, std::vector<std::string>(lines, "1")));
    rig.files.free_space = 0;  // holds the screen at the error box
    rig.Run("y ", NilStripMain);
    EXPECT_EQ(rig.Row(10), marks);
  }
}

TEST(NilStrip, AFailedStripShowsHowFarItGot) {
  Rig rig;
  // The count promises 60 records but 50 exist. The printed row therefore stops after 38 marks
  // forward and 12 back, which leaves 26 of the forward ones visible.
  rig.disk.Write(kItemFile, ItemFile(61, std::vector<std::string>(50, "1")));
  EXPECT_EQ(rig.Run("y ", NilStripMain), 100);
  EXPECT_THAT(rig.printer.printed,
              HasSubstr("\r\n" + Blanks(20) + Repeat('>', 26) + Repeat('<', 12) + Blanks(22) + "\r\n"));
}

TEST(NilStrip, RunsOnATerminal) {
  const TempInstallation disk;
  disk.Write(kItemFile, ItemFile(4, {"0", "3", "0"}));
  TerminalRun run(Launch::Of(disk, "nilstrip"));
  run.Answer("Do you want to strip zeros from bid 42? (Y or N)", "y");
  run.Answer("2 records were stripped.", " ");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_EQ(disk.Read(kItemFile), ItemFile(2, {"3"}));
}

}  // namespace
}  // namespace kv::test
