/*
 * Runs itemedit over a take-off of nine lines and checks which lines its questions select and what
 * printing, zeroing or changing them does. The answers give a range of lines, an ID, a piping
 * system and a range of sizes; one more key then picks the action. Lines inside assemblies come
 * from two library files and are reported, while changes go to the item file alone. Further tests
 * stop the program early, by an answer, a key, a bad file or a fatal box, and check what was
 * written by then.
 */
#include "programs/recordtools/itemedit.h"

#include "sample/record_tools.h"
#include "sample/takeoff_builders.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using sample::kItemFile;

const std::string kEveryLine = "y1\r9\r*\r*\r0\r99\ry";
constexpr int kLineSize = 38;

void WriteBid(const sample::Installation& disk) {
  sample::WriteBase(disk);
  sample::WriteMelkarStandIn(disk);
  sample::WriteTakeOff(disk, {
                                 {.code = "A", .dim1 = "2", .dim2 = "bad", .dim3 = "LAV", .master = true},
                                 {.code = "102", .dim1 = "2", .quantity = "11111"},
                                 {.code = "102", .dim1 = "3/4\0\0"s},
                                 {.code = "X"},
                                 {.code = "FAB", .dim1 = "1", .system = {{.piping = " CI"}}},
                                 {.code = "Y"},
                                 {.code = "10\0"s, .dim1 = "4"},
                                 {.code = "A", .dim3 = "LAV"},
                                 {.code = "A", .dim3 = "BIG"},
                             });
  const auto write_library = [&](const std::string& path, const sample::Assembly& assembly) {
    disk.Write(path, sample::BytesOf(sample::LibraryOf({assembly})));
  };
  write_library(sample::kMasterLibraryFile,
                {"LAV", "", {{"102", "D1+2"}, {"102", "D3"}, {"104", "D2"}, {"X", ""}}});
  write_library(sample::kBidLibraryFile, {"BIG", "", {{"P01", "320"}}, true});
}

// The item file with a text put into some of its lines.
std::string Patched(std::string bytes, const std::vector<int>& lines, int offset, const std::string& text) {
  for (const int line : lines) bytes.replace(line * kLineSize + offset, text.size(), text);
  return bytes;
}

struct ItemEdit : RigTest {
  ItemEdit() : RigTest(WriteBid) {}

  // Read after the base class has written the bid, since bases are constructed before members.
  const std::string before = disk.Read(kItemFile);
};

TEST_F(ItemEdit, PrintsTheLinesThatPassEveryTest) {
  const std::string head = "List of TakeOff records:";
  const std::string missing = "BeginScan: ID LAV   not in library";
  const auto in_lav = [](int line) { return Concat("Asm: LAV   line: ", line, " Main TO rec # 1"); };
  struct Case {
    std::string answers;
    int matched;
    std::vector<std::string> report;
  };
  // Printing must work without write access to the item file.
  disk.MakeReadOnly(kItemFile);
  for (const Case& c : {
           Case{"1\r7\r102\r*\r3/4\r3\rn", 3, {in_lav(1), head, "2", "3"}},
           {"1\r7\r102\r*\r1\r2-1/2\rn", 1, {head, "2"}},
           {"1\r7\r*\rcopper\r1\r1\rn", 1, {in_lav(3)}},
           {"1\r7\rfab\r*\r1\r1\ry", 3, {in_lav(4), head, "4", "5"}},
           {"2\r7\r*\rci\r0\r1\rn", 2, {head, "5", "6"}},
           {"2\r7\r*\r*\r4\r1\ry", 2, {head, "4", "6"}},
           {"2\r7\r10\r*\r0\r99\ry", 1, {head, "7"}},
           {"8\r9\r*\r*\r12\r13\rn", 1, {missing, "Asm: BIG   line: 1 Main TO rec # 9"}},
           {"0\r3\r2\r10\r3\r*\r*\r1-\r0\r99\rn", 1, {head, "3"}},
       }) {
    printer.printed.clear();
    Run("y" + c.answers + "p ", ItemEditMain);
    EXPECT_EQ(printer.printed, sample::TextOf(c.report)) << c.answers;
    EXPECT_THAT(Transcript(), HasSubstr(Concat("Number of records matched: ", c.matched, '\n')));
  }
  // The last case has its bad answers asked again: start 0, ends 2 and 10 for a start of 3, and
  // the size "1-".
  EXPECT_THAT(Transcript(), HasSubstr("\nDash without Slash.\n"));
  EXPECT_EQ(disk.Read(kItemFile), before);
}

TEST_F(ItemEdit, ZeroAndChangeTouchOnlyTheirFieldAndThenHandOver) {
  for (const auto& [keys, after] : {
           std::pair{kEveryLine + "z ", Patched(before, {2, 3, 4, 5, 6, 7}, 18, "0    ")},
           {"y1\r9\r102\r*\r0\r99\rnc v\r ", Patched(before, {2, 3}, 0, "V\0\0"s)},
       }) {
    disk.Write(kItemFile, before);
    const ScriptedRun run = RunScripted(Launch::Of(disk, "itemedit"), keys);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_THAT(run.output, HasSubstr("\nBeginScan: ID LAV   not in library\n"));
    EXPECT_THAT(run.output, testing::EndsWith("is not part of this suite.\n"));
    EXPECT_EQ(disk.Read(kItemFile), after);
    EXPECT_EQ(disk.Printed(), "");
  }
}

TEST_F(ItemEdit, LeavingAQuestionDoesNothing) {
  // The sessions break off at successive questions, by N, an empty answer or Escape, up to the one
  // for the new ID.
  for (const std::string& keys : {"n"s, "y\r"s, "y1\r9" + kEscape, "y1\r9\r\r"s, "y1\r9\r*\r*" + kEscape,
                                  "y1\r9\r*\r*\r0\r\r"s, "y1\r9\r*\r*\r0\r9\r" + kEscape,
                                  kEveryLine + kEscape, kEveryLine + "c\r", kEveryLine + "cV01" + kEscape}) {
    EXPECT_EQ(Run(keys, ItemEditMain), 0) << keys;
    EXPECT_EQ(disk.Read(kItemFile), before);
    // No command means that the next program was not started either.
    EXPECT_TRUE(launcher.command.empty());
  }
}

TEST_F(ItemEdit, AKeyStopsItWithItsWorkSoFarDelivered) {
  // The key comes when line 2 makes the scan read its first system data.
  bool committed = false;
  files.before = [&](FileStep step, std::string_view path) {
    if (step == FileStep::Read && path.ends_with(".SYS")) terminal.typed.push_back(KeyWord::Of('x'));
    if (step == FileStep::Commit && path == kItemFile) committed = true;
    // An empty success lets the real file step go on.
    return Io<>();
  };
  EXPECT_EQ(Run("y2\r9\r*\r*\r0\r99\ryz", ItemEditMain), 0);
  EXPECT_EQ(disk.Read(kItemFile), Patched(before, {2}, 18, "0    "));
  EXPECT_TRUE(committed);

  EXPECT_EQ(Run("y2\r9\r*\r*\r0\r99\ryp", ItemEditMain), 0);
  EXPECT_EQ(printer.printed, "List of TakeOff records:\r\n2\r\n\f");
  EXPECT_TRUE(launcher.command.empty());
}

TEST_F(ItemEdit, AShortFileOrAFailingDiskIsARunTimeError) {
  for (const int size : {10, 8 * kLineSize + 10}) {
    disk.Write(kItemFile, Cut(before, size));
    EXPECT_EQ(Run(size < kLineSize ? "y " : kEveryLine + "z ", ItemEditMain), 100);
    // Unlike a key, a read error leaves none of the matched lines zeroed.
    EXPECT_EQ(disk.Read(kItemFile), Cut(before, size));
  }
  disk.Write(kItemFile, before);
  files.Fail(FileStep::Commit, ".ITM");
  EXPECT_EQ(Run(kEveryLine + "z ", ItemEditMain), 101);
  EXPECT_THAT(Transcript(), Not(HasSubstr("records matched")));
  EXPECT_TRUE(launcher.command.empty());
}

TEST_F(ItemEdit, GoingOnFromAFatalBoxIsSafe) {
  const std::string bad_size = Patched(before, {2}, 3, "2/3");
  disk.Remove(sample::kMasterLibraryFile);
  // A dimension that is no size counts as size 0.
  for (const auto& [start, zeroed, matched] :
       {std::tuple{"0", std::vector{2, 3}, 2}, {"1/8", std::vector{3}, 1}}) {
    disk.Write(kItemFile, bad_size);
    Run(Concat("y", kCtrlA, kCtrlA, "1\r3\r*\r*\r", start, "\r99\ryz", kCtrlA, " "), ItemEditMain);
    EXPECT_THAT(Boxes(),
                ElementsAre(HasSubstr("Unable to open file, "),
                            "InitScan: OpenLib: unable to open " + sample::kMasterLibraryFile + "(2)",
                            R"(Error converting dimension: "2/3" Illegal fraction part.)", ""));
    EXPECT_THAT(Transcript(), HasSubstr("BeginScan: unable to open: " + sample::kMasterLibraryFile));
    EXPECT_THAT(Transcript(), HasSubstr(Concat("Number of records matched: ", matched, '\n')));
    EXPECT_EQ(disk.Read(kItemFile), Patched(bad_size, zeroed, 18, "0    ")) << start;
  }

  disk.Remove(sample::kSystemDataFile);
  Run("y" + kCtrlA + kCtrlA + kCtrlA, ItemEditMain);
  EXPECT_EQ(Boxes().back(), "Unable to open: " + sample::kSystemDataFile);
}

TEST_F(ItemEdit, RunsOnATerminal) {
  TerminalRun run(Launch::Of(disk, "itemedit"));
  run.Answer("Do you want to continue?", "y");
  run.Answer("Beginning audit trail line number?", "2\r");
  run.Answer("(Maximum is 9)", "7\r102\rcopper\r1\r2\rn");
  run.Answer(" Print record numbers  Zero quantity/linear feet  Change item ID", "cv02\r");
  run.WaitFor("Number of records matched: 1");
  // The change is on the disk once the count is shown, before the space that starts the next
  // program.
  EXPECT_EQ(disk.Read(kItemFile), Patched(before, {2}, 0, "V02"));
  run.Answer("Type <space> to continue", " ");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_THAT(run.Screen(), HasSubstr("MELKAR, the take-off scanning program, is not part of this suite."));
}

}  // namespace
}  // namespace kv::test
