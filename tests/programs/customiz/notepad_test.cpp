#include "sample/notepad.h"

#include "tests/programs/customiz/customiz_rig.h"

namespace kv::test {
namespace {

using namespace sample;
using CustomizNotePad = CustomizRig;

const std::string kHelp = Extended(Scan::F1), kNote = Extended(Scan::F2), kSave = kNote;
const std::string kAbort = Extended(Scan::F3), kPrint = Extended(Scan::F4);
const std::string kHome = Extended(Scan::Home), kUp = Extended(Scan::Up), kRight = Extended(Scan::Right);
const std::string kBlock = "\013", kFind = "\021\006", kFindAgain = "\014";

TEST_F(CustomizNotePad, PopsUpInAFieldAndPutsEverythingBack) {
  disk.Remove(kNoteFile);
  Run("E21\r2" + kNote + Extended(Scan::F5) + Extended(Scan::F6) + "\016x" + kHelp + " " + kSave,
      CustomizeMain);
  EXPECT_EQ(disk.Read(kNoteFile), "Enter the column to modify :   _2\r\n3/05/24 1:07 pm \r\nx");
  EXPECT_THAT(Transcript(), HasSubstr("Press any key to return to NotePad"));

  const Display &before = terminal.waits.at(5), &after = terminal.waits.back();
  ASSERT_THAT(before.Text(5), HasSubstr(":   _2"));
  EXPECT_EQ(after.rows, before.rows);
  EXPECT_EQ(after.cursor_column, before.cursor_column);
  EXPECT_EQ(after.cursor_row, before.cursor_row);
}

TEST_F(CustomizNotePad, HelpWithoutItsDirectoryStopsInTheFatalBoxWhichCtrlALeavesForTheNote) {
  disk.Remove(kNoteFile);
  disk.Configure("HELP=");
  Use(kNote + kHelp + kCtrlA + "x" + kSave);
  EXPECT_THAT(Boxes(), ElementsAre("KVTTXT: can't find path to \"HELP\""));
  EXPECT_EQ(disk.Read(kNoteFile), "x");
  EXPECT_EQ(Run(kNote + kHelp + " ", CustomizeMain), 0);
}

TEST_F(CustomizNotePad, WritesOnlyAChangedNoteThatIsSaved) {
  disk.Write(kNoteFile, "old\n\032junk");
  Use(kNote + kUp + kEscape + kSave + kNote + kAbort + kNote + "new" + kAbort + "y");
  EXPECT_EQ(disk.Read(kNoteFile), "old\n\032junk");
  Use(kNote + "new" + kAbort + "?n" + kSave);
  EXPECT_EQ(disk.Read(kNoteFile), "old\r\nnew");
}

TEST_F(CustomizNotePad, StaysOpenWhenSavingFails) {
  disk.Write(kNoteFile, "old");
  int failures = 1;
  files.before = [&](FileStep step, std::string_view path) {
    return step == FileStep::Write && path.ends_with(".PAD") && failures-- > 0 ? Io<>(IoError::DiskFull)
                                                                               : Io<>();
  };
  Use(kNote + " new" + kSave + kNote + " " + "er" + kSave);
  EXPECT_THAT(Boxes(), testing::Contains("Error saving NotePad (101)"));
  EXPECT_EQ(disk.Read(kNoteFile), "old newer");
}

TEST_F(CustomizNotePad, DoesNotOpenANoteThatItCannotRead) {
  disk.Write(kNoteFile, Repeat('x', 65521));
  Use(kNote + " ");
  EXPECT_THAT(Boxes(), ElementsAre("Not enough memory to load file"));
  files.Fail(FileStep::Open, "NT0042.PAD", IoError::AccessDenied);
  Use(kNote + " ");
  EXPECT_THAT(Boxes(), ElementsAre("Error reading NotePad: " + kNoteFile + " (5)"));
}

TEST_F(CustomizNotePad, WritesPrintsAndReadsBlocks) {
  disk.Write(kNoteFile, "one\r\ntwo");
  disk.Write(R"(A:\IN.TXT)", "a\r\nb\032");
  disk.Write(R"(A:\BIG.TXT)", Repeat('x', 65510));
  Use(kNote + kHome + kBlock + "K" + kRight + kBlock + "B" + kBlock + "W " +       // marked backwards
      kUp + kBlock + "\002" + kBlock + "wA:\\OUT.TXT\r" + kBlock + "P" + kPrint +  //
      kBlock + "RA:\\IN.TXT\r" + kBlock + "RA:\\BIG.TXT\r " + kBlock + "RA:\\NONE\r " + kSave);
  EXPECT_THAT(Transcript(), HasSubstr("Blocks are not marked properly. Hit any key to continue..."));
  EXPECT_THAT(Transcript(), HasSubstr("File too large."));
  EXPECT_THAT(Transcript(), HasSubstr(R"(Unable to open: A:\NONE.)"));
  EXPECT_EQ(disk.Read(R"(A:\OUT.TXT)"), "ne\r\nt");
  EXPECT_EQ(printer.printed, "ne\r\nt\fone\r\ntwo\f");
  EXPECT_EQ(disk.Read(kNoteFile), "oa\r\nb ne\r\ntwo");
}

TEST_F(CustomizNotePad, FindsFromTheTopAndAgainInALaterOpening) {
  disk.Write(kNoteFile, "tee tee\r\nell\r\ntee");
  Use(kNote + kFind + "tee\r1" + kFindAgain + "2" + kSave + kNote + kUp + kFindAgain + "3" + kFind + "wye\r" +
      kSave);
  EXPECT_EQ(disk.Read(kNoteFile), "tee1 tee2\r\nell\r\ntee3");
  EXPECT_EQ(terminal.bells, 1);
}

}  // namespace
}  // namespace kv::test
