/*
 * Runs the assembly listing program inside the test with scripted keys and checks what reaches the
 * printer, the message boxes and the screen. The fixture writes one take-off that the plain
 * listings share; other tests replace it, or write a bid or master library for the audit trail.
 * List returns the printed text of a single run, and PagesOf boils an audit trail down to one
 * string a page. The last test starts the real program on a terminal instead.
 */
#include "programs/asmlist/asmlist.h"

#include <random>

#include "common/whole_file.h"
#include "sample/takeoff.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::kItemFile;
using sample::SystemData;
using sample::TakeOffLine;
using sample::TextOf;

// Makes a line that calls an assembly, which is what the code "A" stands for in these tests. The
// master flag says which library the assembly comes from: the count shows it as A1.M beside A1,
// and the audit trail as .B2 beside -B2.
TakeOffLine Use(const char* id, const char* dim1, const char* dim2, const char* quantity,
                bool master = false) {
  return {"A", dim1, dim2, id, quantity, master};
}

struct AsmList : RigTest {
  AsmList() {
    sample::WriteTakeOffTexts(disk);
    sample::WriteTakeOff(disk, {Use("B2", "2", "", "1"),
                                Use("A1", "12", "3/4", "  12 "),
                                {"P01", "1"},
                                Use(" A1", "1-1/2", "2", "3", true),
                                Use("A1", "1-1/2", "1", "2"),
                                Use("A", "", "", "4"),
                                Use("A1", "12", "1/2", "-1")});
  }

  // What is printed.
  std::string List(std::string_view keys, int exit_code = 0) {
    // Cleared first so that the result holds this run alone, since a test may list several times.
    printer.printed.clear();
    EXPECT_EQ(Run(keys, AsmListMain), exit_code) << keys;
    return printer.printed;
  }

  void WriteLibrary(const std::string& path, const std::vector<sample::Assembly>& assemblies) const {
    disk.Write(path, sample::BytesOf(sample::LibraryOf(assemblies)));
  }

  // Each page of an audit trail as its number, its assembly and how many lines it has.
  static std::vector<std::string> PagesOf(std::string printed) {
    // Each form feed ends a page, and the page is erased once read, so text after the last form
    // feed is left over and fails the check below. The page number is taken from offset 72 of the
    // fourth line and the assembly from the fifth; a page with fewer lines makes at() throw.
    std::vector<std::string> pages;
    for (std::size_t end; (end = printed.find('\f')) != std::string::npos; printed.erase(0, end + 1)) {
      const std::vector<std::string> lines = TextLines::Split(printed.substr(0, end)).lines;
      pages.push_back(Concat(Trim(lines.at(3).substr(72)), ' ', Trim(lines.at(4)), ' ', lines.size()));
    }
    EXPECT_EQ(printed, "");
    return pages;
  }
};

TEST_F(AsmList, ListsInLineOrder) {
  EXPECT_EQ(List("il"), TextOf({
                            "",
                            "",
                            "Assemblies actually used by Lakeside Middle School",
                            "",
                            " Line      ID       Dim1      Dim2      Qty ",
                            "------   ------    ------    ------    ------",
                            "     1       B2        2                  1",
                            "     2       A1       12      3/4        12",
                            "     4       A1    1-1/2        2         3",
                            "     5       A1    1-1/2        1         2",
                            "     6        A                           4",
                            "     7       A1       12      1/2        -1",
                        }) + '\f');
}

// Within an id the sizes go up, with 1/2 before 3/4. A1 totals 2 + 3 - 1 + 12 = 16. A gets a total
// although it has a single line, because its quantity is 4, while B2 with a quantity of 1 gets
// none.
TEST_F(AsmList, ListsByIdAndSizeWithTotalsAbove1) {
  EXPECT_EQ(List("is"), TextOf({
                            "",
                            "",
                            "Assemblies actually used by Lakeside Middle School",
                            "",
                            " ID          Dim1     Dim2    Qty     Line",
                            "------      -------   -----   ----    -----",
                            "A                             4        6         ",
                            "  Total: 4         ",
                            "A1           1-1/2     1      2        5         ",
                            "A1           1-1/2     2      3        4         ",
                            "A1          12           1/2  -1       7         ",
                            "A1          12           3/4    12     2         ",
                            "  Total: 16        ",
                            "B2           2                1        1         ",
                        }) + '\f');
}

// The second dimension does not split a count: the two A1 lines of size 12 give 12 - 1 = 11. The
// A1 from the master library stays apart with its own 3.
TEST_F(AsmList, CountsByIdLibraryAndFirstDimension) {
  EXPECT_EQ(List("c"), TextOf({
                           "",
                           "",
                           "Quantity of each assembly used by Lakeside Middle School",
                           "",
                           "  ID        Dim      Total",
                           Repeat('\xC4', 25),
                           "A                    4         ",
                           "A1          1-1/2    2         ",
                           "A1          12       11        ",
                           "A1.M        1-1/2    3         ",
                           "B2          2        1         ",
                       }) + '\f');
  // With this setting the rule is drawn in hyphens instead of the \xC4 byte. The empty take-off
  // leaves nothing between the rule and the form feed.
  disk.Configure("DUMBP=YES");
  sample::WriteTakeOff(disk, {});
  EXPECT_THAT(List("c"), testing::EndsWith("Total\r\n-------------------------\r\n\f"));
}

TEST_F(AsmList, RefusedQuantitiesAndSizesCountAsNothing) {
  // The second record has both a bad second size and a bad quantity, and the third a bad first
  // size. The total for A is therefore 5 + 0 = 5. Each Ctrl-A answers one box.
  sample::WriteTakeOff(disk, {Use("A", "1", "", "5"), Use("A", "1", "x", "12 3"), Use("B", "x", "", "1")});
  EXPECT_THAT(List("is" + kCtrlA + kCtrlA + kCtrlA), HasSubstr("  Total: 5 "));
  EXPECT_THAT(Boxes(), ElementsAre("Illegal dimension in line 2", "Illegal dimension in line 3",
                                   "Error in qty field in record 2"));
  // The count takes sizes as they are, so only the quantity is refused and one Ctrl-A is enough.
  EXPECT_THAT(List("c" + kCtrlA), HasSubstr("A           1        5 "));
  EXPECT_THAT(Boxes(), ElementsAre("Illegal quantity in TakeOff record 2"));

  // With so small a block the count cannot keep its list: the heading and rule are still printed,
  // but no row follows them.
  machine.largest_block = 40;
  EXPECT_THAT(List("c" + kCtrlA + kCtrlA + kCtrlA), testing::EndsWith(Repeat('\xC4', 25) + "\r\n\f"));
  EXPECT_THAT(Boxes(), ElementsAre("Not enough memory to make list", "Illegal quantity in TakeOff record 2",
                                   "Not enough memory to make list"));
}

TEST_F(AsmList, TheLargestTakeOffSortsThroughTheWorkFileAndItsTotalsDoNotOverflow) {
  // 32766 lines of 99999 make 3276567234, which is more than a signed 32-bit integer can hold
  // (2147483647).
  sample::WriteTakeOff(disk, std::vector(32766, Use("A", "1", "", "99999")));
  machine.largest_block = 200'000;
  EXPECT_THAT(List("is"), HasSubstr("  Total: 3276567234\r\n"));
  EXPECT_THAT(List("c"), HasSubstr("    3276567234\r\n"));

  // A failed write to the work file stops the sorted listing, which shows that the sort at this
  // block size really goes through that file.
  files.Fail(FileStep::Write, "SOWRK.$$$");
  EXPECT_EQ(List("is "), "");
  EXPECT_THAT(Boxes(), ElementsAre("Internal error while sorting. (10)"));
}

TEST_F(AsmList, TheAuditTrailPrintsEachAssemblyUnderItsHeads) {
  // This line brings its own system data, so a second system head is printed above it in mid-page.
  // There the scale 116 reads 1/16, and on the line the correction 5 reads .05. The two automatic
  // flags appear as the letters H and J.
  TakeOffLine pipe{.code = "P01", .dim1 = "D1", .quantity = "12", .joint = 20, .hanger = 8};
  pipe.auto_joint = pipe.auto_hanger = true;
  pipe.system = SystemData{.piping = "PVC", .correction = 5, .scale = 116};
  const TakeOffLine tee{.code = "105", .dim1 = "2", .dim2 = "1-1/2", .dim3 = "3/4", .auto_joint = true};
  // B2 is given first here, yet A1 is expected on page 1. The call to B2 in the bid library is
  // printed with its name, Basin, while the one marked master gets the plain word Assembly.
  WriteLibrary(sample::kBidLibraryFile,
               {{"B2", "Basin", {{.code = "X", .description = "Wall-hung lavatory"}}},
                {"A1", "Riser", {tee, Use("B2", "D1", "D2", "2"), Use("B2", "", "", "1", true), pipe}}});
  // The expected lines are written without their trailing blanks: the loop pads each to 80 columns
  // and adds the line end, but a form feed goes in bare.
  std::string expected;
  for (const std::string_view line :
       {"",
        "",
        "",
        "Bid:  42  Lakeside Middle School      1:07 pm  Tuesday  3/05/24   Page  1",
        "    A1             Riser",
        "Blue Prt:P-1     Zone: FLOOR 1    Symbol: CW",
        "Piping system: COPPER  Estimator:RJH Joint Len:   0 Hanger Len:   0 Scale:",
        "",
        "Line",
        " No.  Item                        Size        Qty/Len                  Corr",
        "---- ------------------- ---------------   -----------   ------------  ----",
        "   1 Reducing tee        2     1-1/2 3/4   1         J",
        "   2 Basin       -B2     D1    D2          2",
        "   3 Assembly    .B2                       1",
        "",
        "Piping system: PVC     Estimator:RJH Joint Len:  20 Hanger Len:   8 Scale: 1/16",
        "",
        "   4 Pipe                D1                12    ft HJ 20               .05",
        "",
        "\f",
        "",
        "",
        "",
        "Bid:  42  Lakeside Middle School      1:07 pm  Tuesday  3/05/24   Page  2",
        "    B2             Basin",
        "Blue Prt:P-1     Zone: FLOOR 1    Symbol: CW",
        "Piping system: COPPER  Estimator:RJH Joint Len:   0 Hanger Len:   0 Scale:",
        "",
        "Line",
        " No.  Item                        Size        Qty/Len                  Corr",
        "---- ------------------- ---------------   -----------   ------------  ----",
        "   1 Wall-hung lavatory                    1",
        "\f"})
    expected += line == "\f" ? "\f" : PadRight(line, 80) + "\r\n";
  EXPECT_EQ(List("aba"), expected);
}

TEST_F(AsmList, TheAuditTrailBreaksPagesWhenFullOrWhenThePlaceChanges) {
  // Makes equal lines, of which the first sets the system and, if asked, the last changes it. The
  // count must be at least 1, because front() and back() need an element.
  const auto lines = [](int count, std::optional<SystemData> last_system = {}) {
    std::vector<TakeOffLine> made(count, {"102"});
    made.front().system = SystemData{.scale = 108};
    if (last_system) made.back().system = last_system;
    return made;
  };
  WriteLibrary(sample::kMasterLibraryFile, {{"FULL", "", lines(47)},
                                            {"GOES", "", lines(48)},
                                            {"HEAD", "", lines(40, SystemData{.scale = 104})},
                                            {"LATE", "", lines(41, SystemData{.scale = 104})},
                                            {"NONE"},
                                            {"SAME", "", lines(2, SystemData{})},
                                            {"ZONE", "", lines(2, SystemData{.zone = "ROOF"})}});
  // A head has 11 lines, and a page that another follows ends in a blank one.
  const std::string printed = List("ama");
  // FULL has 11 + 47 + 1 = 59 lines, so the 48th line of GOES moves to a new page of 11 + 1 + 1 =
  // 13. In HEAD the changed scale adds a system head of three lines, 11 + 40 + 3 + 1 = 55, but in
  // LATE it comes one line later and opens a page instead. SAME gets no second head, a new zone
  // always starts a page in ZONE, and NONE, having no lines, prints nothing.
  EXPECT_THAT(PagesOf(printed), ElementsAre("1 FULL 59", "2 GOES 59", "3 GOES 13", "4 HEAD 55", "5 LATE 52",
                                            "6 LATE 13", "7 SAME 14", "8 ZONE 13", "9 ZONE 12"));
  EXPECT_THAT(printed, HasSubstr("\nMASTER Assembly:                      1:07 pm "));
}

TEST_F(AsmList, TheAuditTrailCanKeepToTheAssembliesOfTheBid) {
  // The lower-case b2 must match B2 in the fixture's take-off, whose line is not marked as master.
  // The 21 others are skipped with a message, and the last of these is still on the screen at the
  // end.
  std::vector<sample::Assembly> assemblies{{"b2", "", {{"102"}}}};
  for (int i = 10; i < 31; ++i) assemblies.push_back({Concat('U', i), "Unused", {{"102"}}});
  WriteLibrary(sample::kMasterLibraryFile, assemblies);
  EXPECT_THAT(PagesOf(List("amj")), ElementsAre("1 b2 12"));
  EXPECT_EQ(Row(1), "Assembly U30   not used in TakeOff.");
  EXPECT_EQ(Row(2), "Printing assembly:  (b2   )");
}

TEST_F(AsmList, TheAuditTrailTakesOutAnAssemblyBeforeNamingIt) {
  // The contents of B2 are set to 999 so that taking it out ends the run with exit code 100. A1
  // must then be the last assembly named on the screen. Ids are padded to five characters in the
  // records, hence the blanks in the comparison.
  std::vector<LibRec> library = sample::LibraryOf({{"A1", "Riser", {{"102"}}}, {"B2", "Basin", {{"102"}}}});
  for (LibRec& record : library)
    if (record.As<AsmHeader>().Get(AsmHeader::ID) == "B2   ") record.Set(AsmHeader::Contents, 999);
  disk.Write(sample::kMasterLibraryFile, sample::BytesOf(library));
  List("ama", 100);
  std::vector<std::string> rows;
  for (int row = 0; row < ShadowScreen::kRows; ++row) rows.push_back(Row(row));
  EXPECT_THAT(rows, testing::Contains("Printing assembly: Riser (A1   )"));
  // Named, it is padded: a run-time error's address may hold the same two characters.
  for (const char* naming : {"B2 ", "Basin"}) EXPECT_THAT(rows, Not(testing::Contains(HasSubstr(naming))));
}

TEST_F(AsmList, PrintsNothingWhenLeftOrRefused) {
  // Each string leaves at a different depth: at the first menu by q or Escape, then at the
  // question after i, after a and after am.
  for (const std::string& keys : {std::string("q"), kEscape, "i" + kEscape, "a" + kEscape, "am" + kEscape})
    EXPECT_EQ(List(keys), "");

  WriteLibrary(sample::kMasterLibraryFile, {});
  disk.Remove(kItemFile);
  // The last key of each string answers the box. The abj run needs the take-off to know which
  // assemblies the bid uses, while ama does not read it and gets as far as the empty library.
  for (const auto& [keys, box] : {std::pair{"il ", "Unable to open: " + kItemFile + " (2)"},
                                  {"c ", "Unable to open: " + kItemFile + " (2)"},
                                  {"abj ", "Error reading: " + kItemFile + " (2)"},
                                  {"ama\001", "There are no assemblies in that library"}}) {
    EXPECT_EQ(List(keys), "");
    EXPECT_THAT(Boxes(), ElementsAre(box));
  }
  disk.SetToggle(Toggle::TakeOffNeeded, true);
  EXPECT_EQ(List(" "), "");
  EXPECT_THAT(Boxes(), ElementsAre("You must run TakeOff before using this program"));
}

TEST_F(AsmList, DamagedFilesEndInAMessageOrARunTimeError) {
  sample::WriteTakeOffSample(disk);
  // Damage can bring up any number of boxes, so a Ctrl-A is supplied whenever the program waits;
  // otherwise a run could wait forever for a key.
  terminal.when_idle = [&] {
    terminal.script += kCtrlA;
    return true;
  };
  // The default seed is fixed, so each test run makes the same damage and a failing round can be
  // repeated.
  std::minstd_rand random;
  for (const auto& [path, keys] : {std::pair{kItemFile, "is"},
                                   {kItemFile, "c"},
                                   {sample::kMasterLibraryFile, "ama"},
                                   {sample::kItemDataFile, "abj"},
                                   {sample::kWindowTextFile, "abj"}}) {
    const std::string sound = disk.Read(path);
    for (int round = 0; round < 25; ++round) {
      // Every fifth round cuts the file to between 1 byte and its full size, so it is never empty
      // and the modulo below is never by zero. Each round also overwrites as many random bytes as
      // its number: round 0 only cuts, round 5 cuts and then overwrites 5.
      std::string bytes = sound.substr(0, round % 5 == 0 ? 1 + random() % sound.size() : sound.size());
      for (int i = 0; i < round; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
      disk.Write(path, bytes);
      EXPECT_THAT(Run(keys, AsmListMain), testing::AnyOf(0, 100, 106, 201)) << path << ' ' << round;
    }
    // Put back so that the next pair meets damage in its own file alone.
    disk.Write(path, sound);
  }
}

TEST(AsmListProgram, RunsOnATerminalWithReadOnlyData) {
  const TempInstallation disk(sample::WriteSample);
  // Listing only reads these files, so it has to work where they cannot be opened for writing.
  for (const std::string& path : {kItemFile, sample::kMasterLibraryFile}) disk.MakeReadOnly(path);
  TerminalRun run(Launch::Of(disk, "asmlist"));
  run.WaitFor("Enter choice:");
  EXPECT_EQ(run.Row(1), Blanks(23) + "Korvane's Assembly Listing Program");
  EXPECT_EQ(run.Row(5), "              ID's from TakeOff");
  run.Send("a");
  run.Answer("Master or Bid Specific?", "m");
  run.Answer("All assemblies, or Just those in the bid?", "j");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_THAT(disk.Printed(), HasSubstr("   3 Supply stop .STOP   D1 "));
}

}  // namespace
}  // namespace kv::test
