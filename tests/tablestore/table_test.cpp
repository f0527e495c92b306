/*
 * Loads tables from small command templates and checks the title lines, rows, protected cells and
 * error boxes that result. A test calls Store to write a template "T", its table record and its
 * body to the test disk, then Load, which runs the loader inside a whole program run through With
 * and leaves the result in the fixture's table. Reports are read after the run from Boxes and from
 * the screens recorded in terminal.waits. Toggles and damaged files have to be written before the
 * Load that is to meet them.
 */
#include "sample/table_store.h"
#include "tablestore/table_store.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using namespace sample;
using testing::IsEmpty;
using testing::StartsWith;

// Store begins with an empty store, so the one table it adds lands in this record.
// FindTableWalksItsCategoryOnce relies on the same place for its own first table.
constexpr int kRec = 2;

// Lines are separated by "|" here. The section M has three columns, and the first two of three rows.
const std::string kFrame = "ID|ST M 3 10 20 30|RL 3 5|a|b|c|AT M 1 2|";
// Columns A, B and C start at 10, 20 and 30 and are 4 wide; the cells expected for PX and PC
// follow from these numbers.
const std::string kDeclared = kFrame + "DC M|A TXT 4|B TXT 4|C TXT 4|";

// One character replaces one, so a body has the same length before and after this call, and Store
// may measure it beforehand.
std::string Lines(std::string text) {
  std::ranges::replace(text, '|', '\n');
  return text;
}

struct TableTest : RigTest {
  // Categories count from 0: the row label "+ic 1" becomes "Hangers", and "+ic 9" finds no name.
  TableTest() { WriteCategories(disk, {{.name = "Pipe"}, {.name = "Hangers"}}); }

  void Store(const std::string& commands, const std::string& body = "", const std::string& title = "") {
    TemplateBuilder templates;
    store = {};
    store.AddTable(0, {"COPPER", title, Lines(body), templates.Add("T", Length(body), {Lines(commands)})});
    templates.Add("NEXT", 0, {"ID"});
    templates.Write(disk);
    store.Write(disk, kMasterStore);
  }

  // Every report is answered with the space bar.
  void With(const std::function<void(TableStore&)>& use) {
    // When the categories do not load, use is not called, and a Load built on it gives false.
    const auto main = [&](Services& s) {
      TableStore tables(s);
      if (tables.categories.I_Category()) use(tables);
    };
    // Script and waits are renewed for each run, so waits.front() is the screen at the first wait
    // of the latest run.
    terminal.script = Blanks(20);
    terminal.waits.clear();
    EXPECT_EQ(RunProgram(machine, main), 0);
  }

  // The flag starts as false and stays so when the program ends before LoadTable returns. The
  // loaded table goes into the fixture because the TableStore is gone once With returns.
  bool Load(LoadMode mode = LoadMode::WholeTemplate) {
    bool loaded = false;
    With([&](TableStore& tables) { loaded = tables.loader.LoadTable(mode, 0, kRec, table); });
    return loaded;
  }

  // Also checks that each line is padded to 140 characters. Trailing blanks are then dropped to
  // keep the expected texts short.
  static std::vector<std::string> Texts(const std::vector<TabLine>& lines) {
    std::vector<std::string> texts;
    for (const TabLine& line : lines) {
      EXPECT_EQ(line.text.size(), 140U);
      texts.push_back(TrimRight(line.text));
    }
    return texts;
  }

  StoreBuilder store;
  LoadedTable table;
};

TEST_F(TableTest, TitleCommandsDrawLines) {
  // TX, TC and HC finish their line, while TN and HL leave it open. So "left" at 0, two "=" at 6
  // and "*" at 9 share the third line. TC centres "mid" in 10 columns, giving (10 - 3) / 2 = 3
  // blanks, and "edges" from column 137 is cut at 140. The last, empty line is the one still open
  // after TX.
  Store(".. note|ID|TX 2  two|TC 10 mid|TN 0 left|HL 6 2 =|HL 0 0|HC 9 1 *|BL 2|TX 137 edges");
  ASSERT_TRUE(Load());
  EXPECT_THAT(Texts(table.title_lines),
              ElementsAre("   two", "   mid", "left  == *", "", "", Blanks(137) + "edg", ""));
}

TEST_F(TableTest, TheLabourLabelFollowsTheToggles) {
  Store(kFrame + "TX 0 x MCA MCA y STD.|PU 3 1  MCA  STD.");
  // With both toggles on, the "MCA" in the text is replaced and "STD." stays. "STD." gives way
  // when its toggle is on alone. Each "MCA" in a text is replaced, in titles and rows alike.
  for (const auto& [mca, standard, title, row] : {std::tuple{false, false, "x MCA MCA y STD.", "c MCA  STD."},
                                                  {true, true, "x PHC PHC y STD.", "c PHC  STD."},
                                                  {false, true, "x MCA MCA y PHC", "c MCA  PHC"}}) {
    disk.SetToggle(Toggle::PhcForMca, mca);
    disk.SetToggle(Toggle::PhcForStd, standard);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Texts(table.title_lines)[0], title);
    EXPECT_EQ(Texts(table.rows)[2], row);
  }
}

TEST_F(TableTest, RowsGetLabelsSectionsAndTheirBodyLines) {
  // Labels are cut to 6 characters, and "*.hidden" leaves its row blank. Body lines go to the rows
  // in row order, at the start column of the row's section: row 4 belongs to R, so "four" starts
  // at 137 and keeps three letters, while row 5 is back in L at column 7.
  Store(
      "ID|ST L 1 7|ST R 3 137 -1 5|RL 5 6|Long label|*.hidden|+ic 1|+ic 9||AT L 1 - 3 5|AT R 4|GT 60|PU 1 0 "
      "X",
      "one||three|four|five|");
  ASSERT_TRUE(Load(LoadMode::StopAfterGT));
  EXPECT_THAT(Texts(table.rows),
              ElementsAre("Long l one", "", "Hanger three", PadRight("No Nam", 137) + "fou", "       five"));
  // The row whose label begins with "*." is the scroll row, counted from 1.
  EXPECT_EQ(table.scroll_row, 2);
  // The -1 ends the list of start columns, so the 5 behind it does not count.
  EXPECT_EQ(table.sections[1].CountCols(), 1);
  // A whole load also carries out the PU behind GT, which puts the X over the first letter of the
  // label.
  ASSERT_TRUE(Load());
  EXPECT_EQ(Texts(table.rows)[0], "Xong l one");
}

TEST_F(TableTest, EachDataTypeGivesItsCellAWidth) {
  // Widths come from the arguments or from a default: "KEYWORD 1" gives 8, and "KEYWORD 2 4" gives
  // 4. An INTEGER takes the digits of its first number without the sign, so -32768 gives 5. A
  // negative TXT width gives an empty cell.
  for (const auto& [declaration, width] : {std::pair{"INACTIVE", 80},
                                           {"BOOLEAN", 3},
                                           {"KEYWORD 1|Yes", 8},
                                           {"KEYWORD 2 4|Copper|PVC", 4},
                                           {"INTEGER 9999 0", 4},
                                           {"INTEGER -32768 0", 5},
                                           {"DOLLAR 7 2", 10},
                                           {"TXT 12", 12},
                                           {"TXT -3", 0},
                                           {"FRACTION", 5},
                                           {"FLOAT 6 ", 6},
                                           {"FLOAT 9 3", 9},
                                           {"TABLE", 7},
                                           {"TABLE 4", 7}}) {
    // The body is longer than any of the widths, so the length of the cell is the declared width
    // itself.
    Store(Concat("ID|ST M 1 20|DC M 3|A ", declaration, "|RL 1 1|.|AT M 1|GT 1"), Repeat('x', 200));
    With([&](TableStore& s) {
      TabHandle handle = s.tables.LoadDgTable(0, kRec).value();
      EXPECT_EQ(s.tables.GetDgCell(handle, 1, 1), Repeat('x', width)) << declaration;
      EXPECT_EQ(handle.table.sections[0].frozen, 3);
    });
    EXPECT_THAT(Boxes(), IsEmpty());
  }
}

TEST_F(TableTest, CellCommandsProtectWhatTheyCover) {
  using Cells = std::vector<TabCell>;
  // Cells are pairs of row and column. The column right behind a cell still counts as touching it:
  // PX from 14 covers 14 to 20 and protects A (10 to 13) and B (from 20), while 15 to 19 protects
  // nothing. PC centres 11 characters in 80 columns, at 34, which touches C (30 to 33). An "@"
  // prints as a blank, and PU writes without protecting. Row 3 has no section, so PX finds no cell
  // there.
  for (const auto& [command, cells, row] : {
           std::tuple{"PR 2", Cells{{2, 1}, {2, 2}, {2, 3}}, "a"s},
           {"PS 300 40", {{300, 40}}, "a"},
           {"PY M 3 1 2", {{1, 3}, {2, 3}}, "a"},
           {"PX 1 14 @x@@@@y", {{1, 1}, {1, 2}}, PadRight("a", 15) + "x    y"},
           {"PX 1 15 12345", {}, PadRight("a", 15) + "12345"},
           {"PU 1 10 free", {}, PadRight("a", 10) + "free"},
           {"PC 1 eleven long", {{1, 3}}, PadRight("a", 34) + "eleven long"},
           {"PX 3 10 no section", {}, "a"},
       }) {
    Store(kDeclared + command);
    ASSERT_TRUE(Load()) << command;
    EXPECT_EQ(table.protected_cells, cells) << command;
    EXPECT_EQ(Texts(table.rows)[0], row);
  }

  // PX asks for the width of each column to see what it covers. An inactive column has none and is
  // reported, yet the load goes on. 63 is the highest index value that TI accepts.
  Store(kFrame + "DC M|A INACTIVE|B BOOLEAN|C BOOLEAN|PX 1 10 x|TI COL 63 0");
  EXPECT_TRUE(Load());
  EXPECT_THAT(Boxes(), ElementsAre("TMD: Tm_Declar: GetWidth: called with inactive data_type."));
  EXPECT_THAT(table.index_values, ElementsAre(63, 0));
}

TEST_F(TableTest, HalvesOfTheTitleGoIntoRowsWhileTheToggleIsOn) {
  // A run of three blanks splits the title into halves, but a single blank does not, so "Long Tee"
  // is all left half and its right half clears columns 1 to 4. The half is centred with its own
  // leading blank: " Tee" in 6 columns gives "  Tee ". A half wider than its columns is written in
  // full, and a blank title leaves the row alone.
  for (const auto& [on, title, command, row] : {
           std::tuple{false, "Tee   Cap", "TT L 1 1 6", "----------"},
           {true, " Tee   Cap", "TT L 1 1 6", "-  Tee ---"},
           {true, "Tee   Cap", "TT R 1 1 5", "- Cap ----"},
           {true, "Long Tee", "TT L 1 1 2", "-Long Tee-"},
           {true, "Long Tee", "TT R 1 1 4", "-    -----"},
           {true, "  ", "TT L 1 1 4", "----------"},
       }) {
    disk.SetToggle(Toggle::ItemDataLabels, on);
    Store("ID|RL 1 10|----------|"s + command, "", title);
    ASSERT_TRUE(Load());
    EXPECT_EQ(Texts(table.rows)[0], row);
  }
}

TEST_F(TableTest, ABadCommandFailsTheLoadWithItsReport) {
  // TT does nothing while this toggle is off, so its error cases need it on.
  disk.SetToggle(Toggle::ItemDataLabels, true);
  // The first box names the cause and the last one is LoadTable's own. Boxes in between are not
  // checked.
  const auto fails = [&](const std::string& commands, const std::string& report) {
    Store(commands, "one|two|", "Title");
    EXPECT_FALSE(Load()) << commands;
    EXPECT_THAT(Boxes().at(0), testing::AllOf(StartsWith("TMD: "), HasSubstr(report))) << commands;
    EXPECT_EQ(Boxes().back(), "TMD: Tabfile:  Error in Docommand in LoadTable.");
  };
  // These two need templates without the frame, since it already has the ID and the rows.
  fails("TX 0 early", "'ID' must appear before 'TX'");
  fails("ID|GT 1", "Rows were not defined");
  // Each command follows the frame, which has three rows, associates 1 and 2, and declares no
  // columns. So GT finds row 3 free, PR 3 lacks its AT, and PX lacks its DC. "AT M 3|GT 1" wants a
  // third body line where there are two. "1 - 248" passes the dash check, and the three numbers
  // after it bring the list to 251 rows.
  for (const auto& [commands, report] : std::vector<std::pair<std::string, std::string>>{
           {"TX 140 x", "Procedure DisText"},
           {"TN -1 x", "Procedure DisText"},
           {"TC 2 wide", "Center width too small"},
           {"TC -1 x", "Center width too small"},
           {"HL 100 40 -", "HorizLn (len)"},
           {"HC 0 4 --", "HL char wrong length"},
           {"ST M 1 0", "Duplicate section name 'M'"},
           {"ST ELEVENCHARS 1 0", "invalid length in 'ST'"},
           {"ST N 21", "too many start columns"},
           {"ST N 2 0", "Error in SetTabs."},
           {"ST N 1 -2", "start column in 'ST' is out of range"},
           {"RL 251 1", "row limit exceeded"},
           {"AT N 3", "Undefined Section name: 'N'in AT"},
           {"AT M 1-3", "illegal row '1-3'"},
           {"AT M - 3", "illegal row '-'"},
           {"AT M 3 - 3", "Number after dash too small"},
           {"AT M 1 - 249", "dash expands to too many"},
           {"AT M 1 - 248 249 250 251", "too many rows"},
           {"AT M 0", "row in 'AT' is out of range"},
           {"AT M 4", "(out of order?) '4'"},
           {"AT M 3 1", "(out of order?) '1'"},
           {"AT M 3 3", "row 3 Associated twice"},
           {"DC", "Section Name illegal length in DefineColumns"},
           {"DC M|A txt 1", "Can't parse txt as data type."},
           {"DC M|A KEYWORD 256", "num_keys out of range - 256"},
           {"DC M|A KEYWORD 1 16", "key wide out of range."},
           {"DC M|A KEYWORD 9", "eof error in InKey"},
           {"DC M|A FLOAT 4 4", "invalid num_dec = 4"},
           {"DC M 80|A TABLE|B TABLE|C TABLE", "GetFrozen: argument out of range"},
           {"GT 1", "row # 3 was not associated"},
           {"ST N 0|AT N 3|GT 1", "TabStops not set"},
           {"AT M 3|GT 1", "eotcmdf Error in ReadTable."},
           {"PR 3", "row: 3 row must be 'AT'ed first"},
           {"PR 4", "row: 4 row must be 'DC'ed first"},
           {"PY M 4 1 2", "Column value (4) is out of range."},
           {"PY M 1 3 2", "Start row is out of range."},
           {"PY M 1 1 3", "stop  row is out of associated range."},
           {"PX 1 0 x", "'DC' must appear before 'PX' or 'PC'"},
           {"PU 4 0 x", "Error in PX No such row: 4"},
           {"PU 1 137 xx", "Text too long in PX"},
           {"PC 1 " + Repeat('x', 90), "Text too long in PC"},
           {"TT X 1 0 9", "Error in Docommand"},
           {"TT L 4 0 9", "Error in TT No such row: 4"},
           {"TT L 1 136 137", "Text too long in TT"},
           {"TI ROW", "must have integers!"},
           {"TI COL 64", "value 64 is out of range"},
       })
    fails(kFrame + commands, report);
}

TEST_F(TableTest, ALineThatIsNoCommandIsShown) {
  // Commands are case sensitive, and an empty line is no command either. The two positions differ
  // by 4, the length of "id 7".
  for (const auto& [line, report] : {std::pair{"id 7", R"(at=16 "id")"}, {"", R"(at=12 "Token Length")"}}) {
    Store(Concat("ID|", line, "|QU"));
    EXPECT_FALSE(Load());
    EXPECT_THAT(Boxes(), ElementsAre("GetCommand Error: file TPLATES.TXT , "s + report,
                                     "TMD: Tabfile:  Error in Getcommand in LoadTable"));
    // The offending line is on row 21 while the report waits, and the row is blank again at the
    // end.
    EXPECT_EQ(TrimRight(terminal.waits.front().Text(21)), Concat("Line: \"", line, '"'));
    EXPECT_EQ(Row(21), "");
  }
}

TEST_F(TableTest, SomeTemplatesEndTheProgram) {
  // The box stands alone, without LoadTable's closing report, because the load does not return.
  // With still expects exit code 0.
  for (const auto& [commands, box] : {std::pair{"ID|SO 1", "Parser: unexpected Set Opp. command"},
                                      {"ID|BL 32767|BL 32767|BL 32767", "Out of memory in Parser"}}) {
    Store(commands);
    EXPECT_FALSE(Load());
    EXPECT_THAT(Boxes(), ElementsAre(box));
  }
}

TEST_F(TableTest, AMovedTemplateIsFoundByItsWholeNameAndRemembered) {
  Store("ID");
  // With the size unknown, the loader takes it from the template's header, here 7. That size
  // reaches the loaded record but not the map file.
  store[kRec].Set(mtab_info::data_size, mtab_info::kSizeUnknown);
  store.Write(disk, kMasterStore);
  std::string map = disk.Read(kMasterMap);
  disk.Write(kTemplateFile, "\032#T 7\r\nID\r\nQU\r\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(table.record.mtab.Get(mtab_info::data_size), 7);
  EXPECT_EQ(disk.Read(kMasterMap), map);

  // "# TEES 9" begins with the same letter and has to be passed over.
  disk.Write(kTemplateFile, "\032# TEES 9\r\nSO\r\n# T 7\r\nID\r\nQU\r\n");
  ASSERT_TRUE(Load());
  // Map records are 134 bytes long, so this changes record 2. The new bytes are the size 7 and the
  // offset 15 (octal 17), low byte first: one byte, "# TEES 9" and "SO" with their line ends fill
  // 0 to 14. The replacement also changes map itself, which the checks below compare with.
  EXPECT_EQ(disk.Read(kMasterMap), map.replace(2 * 134 + 97, 6, "\7\0\17\0\0\0"s));

  // The first text has the right name with size 8 instead of the remembered 7; the second has the
  // right size under another name. Neither may change the map.
  for (const auto& [text, report] :
       {std::pair{"\032# T 8\r\nID\r\n", "Template T failed second syntax check.  Unable to recover."},
        {"\032# TEES 7\r\nID\r\n", "Couldn't find template T"}}) {
    disk.Write(kTemplateFile, text);
    EXPECT_FALSE(Load());
    EXPECT_THAT(Boxes(),
                ElementsAre("TMD: Tpsearch: "s + report, "TMD: Check_Tplate: Error searching for template.",
                            "TMD: Set_Files: Error checking template with Check_Tplate",
                            "TMD: LoadTable: Error setting files with Set_Files."));
    EXPECT_EQ(disk.Read(kMasterMap), map);
  }
}

TEST_F(TableTest, AMissingBodyFileIsCreatedWithItsHeader) {
  Store("ID");
  disk.Remove(kMasterBody);
  ASSERT_TRUE(Load());
  // The new header is 512 bytes: these four and 508 zeros.
  EXPECT_EQ(disk.Read(kMasterBody), "\1\0\1\1"s + Repeat('\0', 508));

  disk.Remove(kMasterBody);
  // When the header cannot be written, the new file has to go again, or the next load would find a
  // body without one.
  files.Fail(FileStep::Write, ".BOD");
  EXPECT_FALSE(Load());
  EXPECT_THAT(Boxes().at(0), StartsWith("TMD: Error zeroing " + kMasterBody + "'s header: WriteBuffer"));
  EXPECT_FALSE(disk.Exists(kMasterBody));
}

TEST_F(TableTest, FindTableWalksItsCategoryOnce) {
  store.AddTable(1, {"RODS"});
  store.AddDeleted(1, {"STRAP"});
  // RODS is record 2, STRAP 3 and CLEVISH 4, so this link closes a circle from the last table to
  // the first.
  store[store.AddTable(1, {"CLEVISH"})].Set(mtab_info::next_rec, kRec);
  store.Write(disk, kMasterStore);
  With([](TableStore& s) {
    const FoundTable found = s.tables.FindTable(1, "clevishanger").value();
    // The position leaves out the deleted STRAP, so CLEVISH is second. The longer name in lower
    // case still finds it.
    EXPECT_EQ(std::pair(found.rec_loc, found.pos), std::pair(4, 2));
    EXPECT_FALSE(s.tables.FindTable(0, "RODS"));
    EXPECT_FALSE(s.tables.FindTable(1, "STRAP"));
  });
  // The one box comes from the search for STRAP, which matches nothing and so follows the chain
  // round.
  EXPECT_THAT(Boxes(), ElementsAre("TMD: FindTable: the chain of category 1 runs in a circle."));
}

TEST_F(TableTest, CellsAreFoundByIdNumberAndValue) {
  // The row IDs are 5, "Specials!", 15 and 20, and the column IDs LOW and HIGHPRICE. The second
  // body line is shifted by one blank to show that cells come back trimmed.
  Store("ID|ST M 2 2 6|RL 4 1|.|.|.|.|RI 5 Specials! |15 20|CI M|LOW HIGHPRICE|AT M 1 - 4|GT 9",
        "a1  a2| b1  b2|c1  c2|d1  d2|");
  const std::string spec = "MSpec: COPPER i_cat= 0 rec_loc= 2";
  // A value between IDs takes the higher one here, 12 giving the row of 15, and 25 beyond the last
  // takes the row of 20. IDs match on their first 8 characters, so "HIGHPRICY" finds HIGHPRICE,
  // but case counts: "low" does not find LOW.
  for (const auto& [row, col, text] : std::vector<std::tuple<RowKey, ColKey, std::string>>{
           {ByValue{5}, ByNumber{1}, "a1"},
           {ByValue{12}, ByNumber{2}, "c2"},
           {ByValue{25}, ById{"LOW"}, "d1"},
           {ById{"Specials?"}, ById{"HIGHPRICY"}, "b2"},
           {ById{"6"}, ByNumber{1}, "TabUnit:No row match " + spec + " for rowID: 6"},
           {ByNumber{1}, ById{"low"}, "TabUnit:No col match " + spec + " for colID: low"},
           {ByNumber{5}, ByNumber{1}, "TabUnit:row index of \"5\" out of range " + spec},
           {ByNumber{1}, ByNumber{0}, "TabUnit:col index of \"0\" out of range " + spec},
           {ByNumber{1}, ByNumber{3}, "TabUnit:col index of \"3\" out of range " + spec},
       }) {
    std::optional<std::string> cell;
    With([&](TableStore& s) {
      TabHandle handle = s.tables.LoadDgTable(0, kRec).value();
      cell = s.tables.GetCell(handle, row, col);
    });
    // Without a cell, the expected text is the message on row 21 at the first wait.
    EXPECT_EQ(cell ? *cell : TrimRight(terminal.waits.at(0).Text(21)), text);
  }
}

}  // namespace
}  // namespace kv::test
