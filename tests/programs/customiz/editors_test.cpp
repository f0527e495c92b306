/*
 * Works the CUSTOMIZ editors with key strings and compares the files they leave: A edits item
 * data, C the category row labels, and D resets the table titles in the master map. The text tests
 * write a file, run the keys back to the menu and read the file again, also after an abort or a
 * failed write. The map tests keep their tables in a store in memory, which is written out before
 * the run and then serves as the expected result.
 */
#include "sample/table_store.h"
#include "tests/programs/customiz/customiz_rig.h"

namespace kv::test {
namespace {

using namespace sample;
using CustomizEditors = CustomizRig;

const std::string kItemData = kDataDir + "ITEMDATA.TXT";
const std::string kElbow = "P12 90 ELBOW                 t   qty   2            1";

TEST_F(CustomizEditors, SavingWithoutAChangeKeepsEveryByte) {
  // Bare line feeds, marks at both ends, text after the bar and a last line without an end would
  // all change if the editors wrote tidy lines of their own.
  const std::string items = "\032heading\nP12 Elbow\n|\nremark\032\032";
  const std::string categories = "\0321\nSYS BL   Pipe\nremark";
  disk.Write(kItemData, items);
  disk.Write(kCategoryFile, categories);
  Use("AYP12\rNNY\rS" + std::string("CNS"));
  EXPECT_EQ(disk.Read(kItemData), items);
  EXPECT_EQ(disk.Read(kCategoryFile), categories);
}

TEST_F(CustomizEditors, ChangesEachItemLineThatHoldsTheId) {
  disk.SetToggle(Toggle::ItemDataLabels, false);
  disk.Write(kItemData, MarkedTextOf({kElbow, "P13 Tee", "V12 Valve", "X12 Escaped", "|", "Z12 kept"}));
  // The id 12 is given without its letter, so P12, V12 and X12 are offered in turn. The first two
  // are changed, with the typed names put in capitals and the later columns left in place, and
  // Escape keeps X12. Z12 stands after the bar and is not offered.
  Use("AY12\r" + std::string("YYlong elbow\rY3\rY") + "YYgate\rY4\rY" + kEscape + "77\r\r" + "\rC\rS");
  EXPECT_EQ(disk.Read(kItemData),
            MarkedTextOf({"P12 LONG ELBOW               t   qty   3            1", "P13 Tee",
                          "V12 GATE                               4", "X12 Escaped", "|", "Z12 kept"}));
  EXPECT_THAT(Transcript(), HasSubstr("77 not found.   (<cr> to continue)"));
  EXPECT_FALSE(disk.Exists(kTmpDir + "TEMPDATA.TXT"));
}

TEST_F(CustomizEditors, ItemDataChangesOnlyWhenASaveSucceeds) {
  const std::string items = MarkedTextOf({kElbow});
  const std::string change = "AYP12\rNY7\rY\r";
  disk.Write(kItemData, items);
  // Leaving with E keeps the change in the working copy under kTmpDir, where the quantity 2 has
  // become 7, but does not touch the real file.
  Use(change + "E");
  EXPECT_EQ(disk.Read(kItemData), items);
  EXPECT_EQ(disk.Read(kTmpDir + "ITEMDATA.TXT").at(40), '7');

  files.Fail(FileStep::Write, R"(DATA\ITEMDATA.TXT)");
  Use(change + "S\r");
  EXPECT_THAT(Transcript(), HasSubstr("Disk is full"));
  EXPECT_EQ(disk.Read(kItemData), items);
}

TEST_F(CustomizEditors, ChangesRowLabelsAndKeepsTheRest) {
  const std::string before =
      MarkedTextOf({"5", "SYS BL   A", "SYS BL", "BID NOBL C", "SYS BL   D", "SYS BL   E", "end"});
  // The keys try each kind of answer: two new labels, an empty one that keeps C, two blanks that
  // replace D, and text ended by Escape, which still counts. The same keys are run twice, first to
  // abort and then to save.
  const std::string keys = "CYPipe\rYFittings\rY\rY  \rYwiped" + kEscape;
  disk.Write(kCategoryFile, before);
  Use(keys + "A");
  EXPECT_EQ(disk.Read(kCategoryFile), before);
  EXPECT_THAT(Transcript(), HasSubstr("or Abort? AChanges not saved."));
  Use(keys + "S");
  EXPECT_EQ(disk.Read(kCategoryFile), MarkedTextOf({"5", "SYS BL   Pipe", "SYS BL   Fittings", "BID NOBL C",
                                                    "SYS BL     ", "SYS BL   wiped", "end"}));
  EXPECT_THAT(Transcript(), HasSubstr("or Abort? SChanges saved."));

  files.Fail(FileStep::Write, R"(DATA\TMCATNAM.TXT)");
  Use("CN" + kEscape + "S\r");
  EXPECT_THAT(Transcript(),
              testing::ContainsRegex("or Abort\\? S[^\n]*Disk is full[^\n]*\n<cr> to continue"));
}

TEST_F(CustomizEditors, EscapeAtANewLabelKeepsItAndCopiesTheRest) {
  disk.Write(kCategoryFile, MarkedTextOf({"3", "SYS BL   Pipe", "SYS BL   Hangers", "BID NOBL Valves"}));
  // N keeps Pipe, and Escape ends the questions at the second label, so Valves is copied without
  // being shown.
  Use("CNYPipe Supports" + kEscape + "S");
  EXPECT_EQ(disk.Read(kCategoryFile),
            MarkedTextOf({"3", "SYS BL   Pipe", "SYS BL   Pipe Supports", "BID NOBL Valves"}));
  EXPECT_THAT(Transcript(), Not(HasSubstr("Present Row Label   : Valves")));
}

TEST_F(CustomizEditors, RefusesABadCategoryCount) {
  // The counts 2 and 65 are numbers, but promise more labels than the one that follows.
  for (const std::string count : {"", "none", "0", "2", "65"}) {
    const std::string text = MarkedTextOf({count, "SYS BL   Pipe"});
    disk.Write(kCategoryFile, text);
    Use("C ");
    EXPECT_THAT(Boxes(), ElementsAre("ChangeCatNa: invalid number of categories in " + kCategoryFile));
    EXPECT_EQ(disk.Read(kCategoryFile), text);
  }
}

struct LabelReset : CustomizRig {
  // Returns the number of the set's head; its tables follow, the first at that number plus 1. All
  // start with the title "own", so a relabelled one stands out.
  int AddSet(int category, const std::string& id, int size) {
    return store.AddSet(category, id, "head", std::vector<Table>(size, {.id = "EL", .title = "own"}));
  }

  void Reset(const std::string& keys) {
    // Writes the store afresh, so each run starts from the tables in memory and not from what the
    // last run left.
    store.Write(disk, kMasterStore);
    EXPECT_EQ(Run("DY" + keys, CustomizeMain), 0);
  }

  // The map is the store's, but for these titles.
  void ExpectTitles(const std::map<int, std::string>& titles) {
    // The program's map has to be read before the store is written, because both use the same
    // file. Comparing the whole file also shows that nothing but the titles has changed.
    const std::string map = disk.Read(kMasterMap);
    for (const auto& [number, title] : titles) store[number].Set(mtab_info::title, title);
    store.Write(disk, kMasterStore);
    EXPECT_EQ(map, disk.Read(kMasterMap));
  }

  StoreBuilder store;
};

TEST_F(LabelReset, RelabelsOnlyWhatTheShippedTableHas) {
  const int fittings = AddSet(2, "FIT", 3), more = AddSet(3, "MORE", 1), dwv = AddSet(5, "DWV", 1);
  const int outlets = AddSet(9, "OLET", 3), points = AddSet(34, "POINTS", 3);
  AddSet(4, "OTHER", 1);
  AddSet(34, "ODD", 4);
  store.AddTable(34, {.id = "LONE"});
  // The first two fittings get values that keep them from being relabelled, so only the third
  // changes. The POINTS head is made to claim two elements, which leaves its third table with its
  // own title.
  store[fittings + 1].Set(mtab_info::ord_el, 0);
  store[fittings + 2].Set(mtab_info::ord_el, 10);
  store[dwv + 1].Set(mtab_info::ord_el, 14);
  store[points].Set(mtab_info::num_els, 2);

  Reset("N");
  ExpectTitles({});
  // The two blanks answer the two boxes, for ODD with its four elements and for LONE, which
  // belongs to no set. Both keep their titles.
  Reset("Y  \r");
  EXPECT_THAT(Boxes(), ElementsAre("Unexpected number of elements in ODD (4)",
                                   "On fitting insulation row: unexpected non-sethead: LONE"));
  ExpectTitles({{fittings + 3, "Tee                    Reducing Tee"},
                {more + 1, "Sight Glass            Filter Dryer"},
                {dwv + 1, "P Trap"},
                {outlets + 1, "Weld-O-Let         Thread-O-Let"},
                {outlets + 2, "Sock-O-Let         Grooved Outlet"},
                {points + 1, "One Point          Two Points"},
                {points + 2, "Three Points       Four Points"}});
}

TEST_F(LabelReset, EndsOnACircularChain) {
  const int head = AddSet(34, "POINTS", 2);
  // Makes first the head and then the last table point to itself. The run must end with a message
  // and not claim success; the link is cleared afterwards so that the second pass has one loop
  // only.
  for (const int looping : {head, head + 2}) {
    store[looping].Set(mtab_info::next_rec, looping);
    Reset("Y ");
    EXPECT_THAT(Boxes(), ElementsAre(Concat("Circular chain in the map at record ", looping)));
    EXPECT_THAT(Transcript(), Not(HasSubstr("now has the original")));
    store[looping].Set(mtab_info::next_rec, 0);
  }
}

}  // namespace
}  // namespace kv::test
