/*
 * Drives the fileexam program with scripted keys and checks the listings it prints, the bytes it
 * leaves in a bid's files and its exit codes. Each test starts from the small bid that the fixture
 * writes. A key string is a whole session: the bid, whether to print, a letter for the file, a
 * record number, R to revise with a letter for each field, then Q and N to leave. Expected files
 * are patched copies of the bytes, so a stray change elsewhere fails too.
 */
#include "programs/recordtools/fileexam.h"

#include "sample/record_tools.h"
#include "sample/takeoff_builders.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using sample::kBidDirectoryFile;
using sample::kItemFile;
using sample::kMiscFile;
using sample::kMultiplierFile;
using sample::kSystemDataFile;

// The odd capitals are the keys that revise a column: S sets Syspt, J autoJ, H autoH and L muL.
const std::string kItemHeading =
    "     Id     dim1  dim2  dim3   Q/lf   Syspt   autoJ  autoH muL M/L jlEn hsPc";

void WriteBid(const sample::Installation& disk) {
  sample::WriteBase(disk);
  sample::WriteBidDirectory(disk);
  // The lengths 40 and 25 become multiplier records 1 and 2 and add up to the quantity 65. The
  // description of X goes to record 1 of the misc file.
  sample::WriteTakeOff(disk, {{.code = "P01",
                               .dim1 = "1-1/2",
                               .dim2 = "2",
                               .dim3 = "3",
                               .quantity = "65",
                               .multipliers = {40, 25},
                               .joint = 20,
                               .hanger = 8,
                               .auto_joint = true},
                              {.code = "X", .master = true, .description = "Floor drain"}});
}

struct FileExam : RigTest {
  FileExam() : RigTest(WriteBid) {}
};

TEST_F(FileExam, ListsEveryKindOfRecord) {
  // A range that goes past the end stops at the last record: "s1 9" prints record 1 alone.
  for (const auto& [keys, lines] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"i1 3\r",
            {kItemHeading, "   1) P01  1-1/2  2      3     65        1      T      F    1    L  20   8",
             "   2)   X                      1         1      F      F    0    M   0   0", "mrec= 1"}},
           {"s1 9\r",
            {"      BPNum   zone    sysID  (aDd) AltNo  CorrF    diGscale  pipesys ICF",
             "   1)  P-1   FLOOR 1  CW       T           100      0        'COPPER'100"}},
           {"m0 9\r",
            {"      Description          Tab_name   Spec_id Which_spec Iptr", "         A         2",
             "   1)Floor drain      MISC              0    2"}},
           {"u2 9\r", {"          Length Dir connected last_rec", "   2)       25     F    F        T"}},
           {"b0 5\r",
            {"    bid  Project     table Current    accesS  Archiv       next   prev",
             "     No. name         sRc   path       date   volume   ^    Loc   lOc", Repeat('\xCD', 70),
             "  0)  1st Emp=   4   1st Ent=    1   Last  Acc=  3  2 94   Last!Bid No= 43", "   BidRecVers= 1",
             "", R"(  1)  41 Fire Stati  9999 C:\XB\BI   1/18/94 A:\       F    2     0)",
             R"(  2)  42 Lakeside M  9999 C:\XB\BI   3/ 2/94           T    3     1)",
             R"(  3)  43 Northgate   9999 C:\XB\BI   2/25/94           F    0     2)",
             "  4)  Next empty= 5  prev empty= 0"}},
       }) {
    printer.printed.clear();
    EXPECT_EQ(Run("c\ry" + keys + "qn", FileExamMain), 0);
    EXPECT_EQ(printer.printed, "\r\n\r\n\r\n" + sample::TextOf(lines) + "\r\n\r\n");
  }
}

TEST_F(FileExam, EachEditorChangesExactlyItsFields) {
  struct Case {
    std::string path;
    int record_size, number;
    std::string keys;
    // Offsets in the record, with the bytes expected there. An empty map asks that the session
    // leave the file as it was.
    std::map<int, std::string> changes;
  };
  // A refused answer is followed by the one that counts: -1 is turned down, and 258, which is
  // 0x0102, is stored low byte first as \2\1. Month 13 gives way to 12, octal 14, and the empty
  // day after it leaves the pattern at offset 124. A size goes to the right end of its five
  // characters, other text to the left. Literals with a zero byte need the s suffix, or the string
  // would end there.
  const std::vector<Case> cases{
      {kItemFile,
       38,
       1,
       "i1rix\r13/4\r2ab\r324\rq0.5\rs-2\rl300\rjnhymLy5\rd6\r.afptw\r",
       {{0, "X    3/4AB      240.5  \xFE\xFF\x2C\x01"}, {35, "\0\1\0"s}}},
      {kItemFile, 38, 1, "i1ri\r1\rs\rl7\b\r\r", {}},
      {kSystemDataFile,
       42,
       1,
       "s1rbb\\1\rzroof\rshw\ra2\rpci\rc10001\r95\rg999\rdf\r",
       {{0, "B\\1  ROOF    HW      "}, {24, "\5CI   "}, {32, "\0002  \x5F\0\xE7\3"s}}},
      {kMiscFile, 38, 0, "m0rvbn7\rdtswi\r", {{0, "B\7\0"s}}},
      {kMiscFile,
       38,
       1,
       "m1rdsink\rtlongtable\rs\rw43i12\rvncf\r",
       {{0, "\4SINK"}, {21, "\7LONGTAB\0"s}, {35, "\3\14\0"s}}},
      {kMultiplierFile, 5, 1, "u1rl-1\r258\rcydnr\rn\r", {{0, "\2\1\0\0\1"s}}},
      {kBidDirectoryFile, 245, 0, "b0rf12\r0rp3\r0rn256\r0rf\r0r\r", {{1, "\3\0\14\0"s}, {11, "\0\1"s}}},
      {kBidDirectoryFile, 245, 4, "b4rn7\r4rp-1\r4r!\r4r!f", {{0, "\2\7\0\xFF\xFF"s}}},
      {kBidDirectoryFile,
       245,
       1,
       "b1rpMill\r1rcd:\\7\\\r1ra\r1rrab\r1rn7\r1rs13\r12\r\r99\r1rl5\r1ro-9\r1r^f1r*1r!e",
       {{0, "\1\7\0\4Mill"s},
        {41, "\5D:\\7\\"},
        {122, "\14\0"s},
        {126, "\x63\0\0"s},
        {210, "\0\xF7\xFF\5\0"s},
        {228, "\2AB"}}},
  };
  for (const Case& c : cases) {
    // All of the record but its first byte, which may be its status, is filled with a pattern.
    WriteBid(disk);
    std::string bytes = disk.Read(c.path);
    const int start = c.number * c.record_size;
    const int kept = c.path == kMiscFile ? 3 : 1;
    // The pattern is as long as what it replaces, so later records keep their offsets.
    bytes.replace(start + kept, c.record_size - kept, Repeat('\xEE', c.record_size - kept));
    disk.Write(c.path, bytes);

    EXPECT_EQ(Run("42\rn" + c.keys + "qn", FileExamMain), 0) << c.keys;
    // Fields that the editor must leave alone still hold the pattern here, so a write outside the
    // listed offsets shows up.
    for (const auto& [offset, text] : c.changes) bytes.replace(start + offset, text.size(), text);
    EXPECT_EQ(disk.Read(c.path), bytes) << c.keys;
  }
}

TEST_F(FileExam, PagesByTwentyAndRemembersWipMode) {
  // Fifty records let the page that starts at 27 run full, to 46.
  sample::WriteTakeOff(disk, std::vector<sample::TakeOffLine>(50, {.code = "102"}));
  Run("c\ryiw7ry5\rd-6\r\r" + Extended(Scan::PgDn) + "qyi" + Extended(Scan::PgUp) + Extended(Scan::PgUp) +
          "qn",
      FileExamMain);
  const auto page = [](int first) {
    std::string lines = "\r\n       wip_qty  wip_date\r\n";
    for (int n = first; n < first + 20; ++n) lines += PadLeft(IntToStr(n), 4) + ")       5        -6\r\n";
    return lines;
  };
  EXPECT_THAT(printer.printed, HasSubstr(page(27) + "\r\n"));
  // Back in the item file without a second W, the wip columns are still on. The first PgUp goes
  // from 27 to 7, and the second, which would reach -13, stops at 0.
  EXPECT_THAT(printer.printed, HasSubstr(page(7) + page(0) + "\r\n"));
}

TEST_F(FileExam, ARecordThatCannotBeReadIsNeverWritten) {
  for (const auto& [path, key, told] : {std::tuple{kItemFile, 'i', "\nIOR\n"}, {kMiscFile, 'm', "\nEOF\n"}}) {
    // These 58 bytes hold record 0 and only 20 of the 38 bytes of record 1, so reading record 1
    // comes up short.
    const std::string bytes = Cut(disk.Read(path), 38 + 20);
    disk.Write(path, bytes);
    const ScriptedRun run = RunScripted(Launch::Of(disk, "fileexam"), Concat("c\rn", key, "1rqyw1rqn"));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.output, HasSubstr(told));
    EXPECT_THAT(run.output, Not(HasSubstr("Enter variable ID")));
    EXPECT_EQ(disk.Read(path), bytes);
  }
}

// Insert is R; Delete, which is S, is no key of the record number.
TEST_F(FileExam, AScriptedRevisionIsWrittenBack) {
  for (const std::string& revise : {"r"s, Extended(Scan::Delete) + Extended(Scan::Insert)}) {
    // Without this the second pass would start from the 77 that the first one stored.
    WriteBid(disk);
    std::string bytes = disk.Read(kMultiplierFile);
    const ScriptedRun run = RunScripted(Launch::Of(disk, "fileexam"), "c\rnu2" + revise + "l77\rcy\rqn");
    EXPECT_EQ(run.exit_code, 0);
    // Record 2 starts at offset 10, and 0x4D is 77. One of the two flags was set before, as this
    // is the last record of its list.
    bytes.replace(2 * 5, 5, "\x4D\0\0\1\1"s);
    EXPECT_EQ(disk.Read(kMultiplierFile), bytes);
  }
}

TEST_F(FileExam, AsksForAnotherBidOrTakesAnotherPrefix) {
  // Bid 12 has no files in the usual directory, so its items can be listed only once the prefix a:
  // leads to this copy.
  disk.Write(R"(A:\TO0012.ITM)", disk.Read(kItemFile));
  disk.Write(R"(C:\OLD\TO0012.SYS)", "OK");
  disk.Remove(kBidDirectoryFile);
  EXPECT_EQ(Run("12\rni\rb\rpa:\ri1\rqyp\\old\rsq\r", FileExamMain), 0);
  for (const char* text : {R"(Can't open C:\XB\BIDS\12\TO0012.xxx)", "Can't open BIDDir ", "   1) P01",
                           R"(Can't open \OLD\TO0012.xxx)"})
    EXPECT_THAT(Transcript(), HasSubstr(text));
}

TEST_F(FileExam, AFileThatCannotBeWrittenIsListedButItsRevisionFails) {
  const std::string bytes = disk.Read(kItemFile);
  // The file still opens and lists; storing the revision is what fails. In "i1rq9" the q is the
  // quantity field, not the key to quit.
  files.Fail(FileStep::Write, ".ITM");
  EXPECT_EQ(Run("c\rni1rq9\r\r", FileExamMain), 101);
  disk.MakeReadOnly(kItemFile);
  EXPECT_EQ(Run("c\rni1rq9\r\r", FileExamMain), 5);
  EXPECT_THAT(Transcript(), HasSubstr("   1) P01"));
  EXPECT_EQ(disk.Read(kItemFile), bytes);
}

TEST_F(FileExam, RunsOnATerminalAndKeepsItsPromptsOnTheLastRow) {
  std::string bytes = disk.Read(kItemFile);
  TerminalRun run(Launch::Of(disk, "fileexam"), {.rows = 24});
  run.Answer("Enter a bid number:", "c\r");
  run.Answer("print these records?", "\ri" + Tty::PgDn + "1rs12");
  run.WaitFor("(cr to quit)S 12___");
  EXPECT_EQ(run.Row(21), kItemHeading);
  // Rows count from 0, so 23 is the last of 24. The underscores are the unfilled places of an
  // answer not yet entered.
  EXPECT_EQ(run.Row(23), "Enter variable ID and it's new value: (cr to quit)S 12___");
  run.Send("\rl\r\r1" + Tty::Insert + "s7\r\rq");
  run.Answer("Do you wish to continue?", "\r");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  // Syspt starts at offset 23 of record 1. The second revision replaces the 12 by 7, and the high
  // byte stays 0.
  bytes[38 + 23] = 7;
  EXPECT_EQ(disk.Read(kItemFile), bytes);
}

}  // namespace
}  // namespace kv::test
