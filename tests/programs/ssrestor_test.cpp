/*
 * Exercises the program that brings back an old master spreadsheet, removes the backup, or copies
 * a sample from the release disk to the master or the current bid. Samples are named in a list on
 * drive A: and may lie in an archive, which a child process unpacks while its output appears in a
 * window. Tests without a child run the main function in process, where file faults can be
 * injected. Those that unzip start the real program and often swap the unzip program for a small
 * shell script that misbehaves in a chosen way.
 */
#include "programs/ssrestor/ssrestor.h"

#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include "programs/ssrestor/child_window.h"
#include "sample/spreadsheets.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::kMasterSheet;
using sample::kMasterSheetBackup;
using sample::kUnzipProgram;
using sample::ZipOf;

const std::string kList = R"(A:\SS.TXT)";
const std::string kArchive = R"(A:\PUBLIC.ZIP)";
// Option 3, the second sample, the master as its destination, then the space that confirms.
const std::string kZippedToMaster = "3\r2\r1\r ";

// Gives each test a master and a backup with different contents, so a later read shows which of
// the two survived.
class SsRestoreTest : public RigTest {
 protected:
  SsRestoreTest() {
    sample::WriteSpreadsheets(disk);
    disk.Write(kMasterSheet, "master");
    disk.Write(kMasterSheetBackup, "backup");
  }

  // The real program, which alone can start a child.
  void ExpectZipFailure(const Launch& launch, const std::string& message) {
    const ScriptedRun run = RunScripted(launch, "3\r2\r1\r" + kCtrlA);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.output, HasSubstr(message + "\nType <space>"));
    EXPECT_EQ(disk.Read(kMasterSheet), "master");
  }

  const Launch ssrestor_ = Launch::Of(disk, "ssrestor");
};

TEST_F(SsRestoreTest, RecoversTheOldMasterOrLeavesBothFiles) {
  // A no, a bare return and an unknown letter all decline, and the backup must still be there for
  // the steps below.
  for (const char* keys : {"1\rn", "1\r\r", "1\rx"}) EXPECT_EQ(Run(keys, SSRestoreMain), 0);
  files.Fail(FileStep::Rename, "MASTER.WK1", IoError::WriteProtected);
  Run("1\ry ", SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre("Error renaming your master spreadsheet. (150)"));
  EXPECT_EQ(disk.Read(kMasterSheet), "master");

  // Pointing the fault at a name that never occurs lifts it again.
  files.Fail(FileStep::Rename, "no file");
  Run("1\ry ", SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre("Ok, you now have your old spreadsheet back."));
  // The recovery renamed the backup into the master's place, so a second attempt finds none.
  Run("1\ry ", SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre("Sorry, no old spreadsheet was found."));
  EXPECT_EQ(disk.Read(kMasterSheet), "backup");
}

TEST_F(SsRestoreTest, RemovesTheBackupOrSaysThatItCannot) {
  disk.Write(sample::kSysInfoFile, SysInfoRec::New().View());
  EXPECT_EQ(Run("2\ry", SSRestoreMain), 0);
  EXPECT_FALSE(disk.Exists(kMasterSheetBackup));
  // Removing a backup that is already gone still ends with 0.
  EXPECT_EQ(Run("2\ry", SSRestoreMain), 0);

  disk.Write(kMasterSheetBackup, "backup");
  disk.MakeReadOnly(kMasterSheetBackup);
  Run("2\ry ", SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre(R"(Unable to remove C:\XB\DATA\MASBAK.WK1 (5))"));
}

TEST_F(SsRestoreTest, CopiesTheTwentiethSampleToTheBid) {
  std::string list = "1\r\nTitle\r\n";
  // After a version line and a title, the list has two lines per sample: file name and
  // description. Twenty is the most it may hold.
  for (int n = 1; n <= 20; ++n) list += Concat('S', n, ".WK1\r\nSample ", n, "\r\n");
  disk.Write(kList, list);
  disk.Write(R"(A:\S20.WK1)", "twenty");
  Run("3\r20\r2\r ", SSRestoreMain);
  EXPECT_THAT(Transcript(), HasSubstr("9.  Sample 9\n10. Sample 10\n"));
  EXPECT_THAT(Transcript(), HasSubstr("You've\tchosen to restore Sample 20.\n"));
  EXPECT_THAT(Transcript(), HasSubstr("   2.  Current Bid's Summary (42) ?"));
  EXPECT_EQ(disk.Read(sample::kBidDir + "FS0042.WK1"), "twenty");

  Run("3\r20\r1" + kEscape + kCtrlA, SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre("Ok, no copying will be done!"));
  // The name alone, without its description, is enough to make a twenty-first entry.
  disk.Write(kList, list + "S21.WK1\r\n");
  Run("3\r ", SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre("GetSS: Too many entries in the directory. Contact Korvane."));
}

TEST_F(SsRestoreTest, TakesASampleWhoseNameHasAnAccentedLetter) {
  // 0x82 is é in the DOS code page 437, while the file on the host has its name in UTF-8.
  disk.Write(kList, "1\r\nTitle\r\nCAF\x82.WK1\r\nCafe\r\n");
  disk.Write(R"(A:\Café.WK1)", "accented");
  Run("3\r1\r2\r ", SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre());
  EXPECT_EQ(disk.Read(sample::kBidDir + "FS0042.WK1"), "accented");
}

TEST_F(SsRestoreTest, RefusesAListThatIsUnsoundOrLeadsOffTheDisk) {
  const std::string invalid = "GetSS: NON-VALID directory. Contact Korvane.";
  for (const auto& [list, message] :
       {std::pair<std::string, std::string>{
            "2\n", "You have an old release diskette.\t Please put in a new version."},
        {"1\nTitle\n", "GetSS: Directory file has been violated.\tContact Korvane."},
        {"1\nTitle\nX\nOne\n", invalid},
        {"1\nTitle\n..\\X.WK1\nOne\n", invalid},
        {"1\nTitle\nC:X.WK1\nOne\n", invalid},
        {"1\nTitle\nprn\nOne\n", invalid}}) {
    disk.Write(kList, list);
    EXPECT_EQ(Run("3\r" + kCtrlA, SSRestoreMain), 0);
    EXPECT_THAT(Boxes(), ElementsAre(message));
  }
  disk.Remove("A:");
  Run("3\r ", SSRestoreMain);
  EXPECT_THAT(Boxes(), ElementsAre("Please insert the first release disk before selecting option 3."));
}

TEST_F(SsRestoreTest, UnzipsOnATerminalWhateverTheDirectoriesAreCalled) {
  // Spaces, brackets, a semicolon and a dollar sign would be split or expanded if this path went
  // through a shell or a search list unquoted.
  const std::string work = R"(C:\A B;[$(X)]\)";
  disk.MakeDirectory(work);
  disk.Configure("TMP=" + work);
  disk.Configure(R"(ZIP=C:\XB\)");
  // The archived name has a directory and small letters, yet the worksheet arrives directly in the
  // work directory as PUBLIC.WK1.
  disk.Write(kArchive, ZipOf("sheets/public.wk1", "public works"));
  TerminalRun run(ssrestor_);
  run.Answer("<esc> to quit", "3\r");
  run.Answer("2.  Public works", "2\r");
  run.Answer("1.  Master Summary or", "1\r");
  run.Answer("your Master SpreadSheet.", " ");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_EQ(disk.Read(kMasterSheet), "public works");
  EXPECT_THAT(*HostNames(disk.HostPath(work)), ElementsAre("PUBLIC.WK1", "ZIP.OUT"));
}

TEST_F(SsRestoreTest, AFailedUnzipLeavesTheMaster) {
  // A worksheet left from earlier must not pass for the result when the archive does not contain
  // the wanted one.
  disk.Write(sample::kTmpDir + "PUBLIC.WK1", "left from earlier");
  disk.Write(kArchive, ZipOf("OTHER.WK1", "other"));
  ExpectZipFailure(ssrestor_, R"(File Not Found: C:\XB\TMP\PUBLIC.WK1)");
  // A zip entry starts with a 30 byte header and its name, 10 bytes here, so offset 42 lies in the
  // data and spoils its checksum.
  disk.Write(kArchive, ZipOf("PUBLIC.WK1", "contents").replace(42, 1, "!"));
  ExpectZipFailure(ssrestor_, "Zip error #2");
  disk.Write(kArchive, ZipOf("PUBLIC.WK1", Repeat('x', 5000)));
  // This limit hits the program itself as it writes the output file. The one below is set inside
  // the script, so only the unzip runs out of room.
  ExpectZipFailure(ssrestor_.WithFileSizeLimit(1), R"(Disk is full while writing C:\XB\TMP\ZIP.OUT)");
  disk.Write(kUnzipProgram, "#!/bin/sh\nulimit -f 1\n" + disk.Read(kUnzipProgram));
  ExpectZipFailure(ssrestor_, "No room to run zip on disk");
  disk.Write(kUnzipProgram, "#!/bin/sh\nkill -9 $$\n");
  // 128 + 9, the status of a child killed by signal 9.
  ExpectZipFailure(ssrestor_, "Zip error #137");
  disk.MakeReadOnly(kUnzipProgram);
  ExpectZipFailure(ssrestor_, "Unable to Unzip worksheet (5 5 ");
  disk.Remove(kUnzipProgram);
  ExpectZipFailure(ssrestor_, "Unable to find Zip on your hard disk");
  // The earlier damage stays in place. The bad path is reported before the missing program, and
  // the bad work directory below before the path, so these steps can't be reordered freely.
  disk.Configure(R"(ZIP=C:\NONE\)");
  ExpectZipFailure(ssrestor_, R"(Unable to change to zip path C:\NONE)");
  disk.Configure("TMP=" + sample::kDataDir);
  ExpectZipFailure(ssrestor_, R"(C:\XB\DATA\ holds your data.)");
}

TEST_F(SsRestoreTest, UnzipsInTheZipDirectoryOrElseInTheRootOfCIntoADirectoryOfItsOwn) {
  const std::string archive = ZipOf("PUBLIC.WK1", "public works");
  disk.Write(kArchive, archive);
  // Where it runs; the mode of the directory to unzip into, where that lies, what is in it; the archive's
  // size.
  disk.Write(kUnzipProgram,
             "#!/bin/sh\n{ pwd -P; stat -L -c %a \"$3\"; readlink -f \"$3\"; ls -A \"$3\"; wc -c <\"$2\"; } "
             ">SEEN.TXT\n"
             "exit 3\n");
  const std::string tmp = std::filesystem::canonical(disk.HostPath(sample::kTmpDir)).string();
  const auto expect_unzip_in = [&](const std::string& directory) {
    ExpectZipFailure(ssrestor_, "Zip error #3");
    const std::string seen = disk.Read(directory + "SEEN.TXT");
    // Mode 700 keeps other users out of the directory. Its path is resolved on both sides, since
    // pwd -P and readlink report real paths.
    const std::string start =
        std::filesystem::canonical(disk.HostPath(directory)).string() + "\n700\n" + tmp + '/';
    ASSERT_TRUE(seen.starts_with(start)) << seen;
    // The directory has a name of eight characters. Nothing is listed between it and the archive's
    // size, so it was empty when the unzip began.
    EXPECT_THAT(seen.substr(start.size()),
                testing::MatchesRegex(Concat("[A-Z0-9]{8}\n", archive.size(), "\n")));
    // It goes, however the unzip ends.
    EXPECT_THAT(*HostNames(disk.HostPath(sample::kTmpDir)), ElementsAre("ZIP.OUT"));
  };
  // With no ZIP setting the unzip runs in the root of C:.
  expect_unzip_in(R"(C:\)");
  disk.Configure(R"(ZIP=C:\XB\)");
  expect_unzip_in(R"(C:\XB\)");
}

TEST_F(SsRestoreTest, ShowsTheChildsOutputWhileItRunsAndCanBeStopped) {
  // The exec replaces the shell, so stopping the child stops the sleep itself.
  disk.Write(kUnzipProgram, "#!/bin/sh\nprintf 'gone\\nInflating\\033[2J'\nexec sleep 600\n");
  TerminalRun run(ssrestor_, {.script = kZippedToMaster});
  run.WaitFor("Inflating←[2J");
  // The escape character appears as an arrow and is not obeyed, so the child can't clear the
  // screen. The line "gone" has made way for the newer one.
  EXPECT_EQ(run.Row(23), "Inflating←[2J");
  run.Send("\003");
  EXPECT_EQ(run.WaitForExit().exit_code, 130);
}

// Stopped while it works, the unzip has begun a worksheet in a directory of its own, inside the one that it
// was given. The run leaves no directory of its own in TMP, and no unzip running.
TEST_F(SsRestoreTest, AnUnzipStoppedHalfwayLeavesNothingBehind) {
  // The partial file and the process number are written before "Inflating" is printed, so the
  // signal below can't come too early. The number stays valid across exec.
  disk.Write(kUnzipProgram,
             "#!/bin/sh\nmkdir \"$3/UNZIP1\" && printf part >\"$3/UNZIP1/PUBLIC.WK1\" && echo $$ >UNZIP.PID\n"
             "printf Inflating\nexec sleep 600\n");
  TerminalRun run(ssrestor_, {.script = kZippedToMaster});
  run.WaitFor("Inflating");
  run.Program().Signal(SIGTERM);
  EXPECT_EQ(run.WaitForExit().exit_code, 128 + SIGTERM);
  EXPECT_THAT(*HostNames(disk.HostPath(sample::kTmpDir)), ElementsAre("ZIP.OUT"));
  const pid_t unzip = std::stoi(disk.Read(R"(C:\UNZIP.PID)"));
  // Signal 0 only asks whether the process exists; ESRCH says that it does not.
  EXPECT_TRUE(kill(unzip, 0) != 0 && errno == ESRCH) << "the unzip runs on";
}

TEST_F(SsRestoreTest, ShowsACharacterThatReachesItInTwoReadsWhole) {
  // The child writes the rest only once the first read has shown its beginning.
  const std::filesystem::path gate = disk.HostPath(R"(C:\GATE)");
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  // 303 and 251 are the two octal bytes of é in UTF-8. Between them the script blocks on the pipe
  // until the test writes to it.
  disk.Write(kUnzipProgram, "#!/bin/sh\nprintf '\\nCaf\\303'\nread go <'" + gate.string() +
                                "'\nprintf '\\251 ok'\nexec sleep 600\n");
  TerminalRun run(ssrestor_, {.script = kZippedToMaster});
  run.WaitFor("Caf");
  std::ofstream(gate) << "go\n";
  run.WaitFor("Café ok");
  EXPECT_EQ(run.Row(23), "Café ok");
  run.Send("\003");
  EXPECT_EQ(run.WaitForExit().exit_code, 130);
}

TEST(ChildWindow, WrapsAndScrollsWithinItsBounds) {
  Rig rig;
  rig.Run("", [](Services& s) {
    for (int row = 0; row < 3; ++row) s.console.WriteLn(Repeat('.', 14));
    s.console.GotoXY(1, 1);
    // Columns 3 to 12 of rows 1 and 2, ten characters wide; the dots around it show any write
    // outside.
    ChildWindow window(s.console, {3, 1, 12, 2});
    // The backspace at the start of a line does nothing, and the later one lets c replace x. The
    // tab fills up to eight columns, de makes ten, the bell leaves no mark, and f wraps, which
    // scrolls "gone" away.
    for (const char character : std::string("gone\r\n\babx\bc\tde\af")) window.WindowChar(character);
    EXPECT_EQ(RunInWindow(s.machine.launcher, s.console, {}, {0, 1, 80, 1}).start_error, 99);
  });
  EXPECT_THAT((std::vector{rig.Row(0), rig.Row(1), rig.Row(2)}),
              ElementsAre("..abc     de..", "..f         ..", ".............."));
}

}  // namespace
}  // namespace kv::test
