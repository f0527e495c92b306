/*
 * Works through the map debugger's commands on a small store whose record numbers are known.
 * Install writes the store and keeps the resulting map as the baseline; Debug opens that map,
 * types the keys and lets the input run out, which leaves the last screen to be examined. Edits
 * and repairs are checked by comparing the whole map with the baseline, patched by hand where a
 * change is expected. A test that alters the store must call Install again before Debug.
 */
#include "programs/tabtools/tabdebug.h"

#include "sample/table_store.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using sample::kMasterMap;
using sample::kMasterStore;
using tabtools::TabDebugMain;

// Category 3 has the table 2, the set 3 of 4 and 5, and the table 7. Records 6 and 9 are free, and 8 is
// category 63's.
struct TabDebug : RigTest {
  TabDebug() {
    store.AddTable(3, {.id = "COPPER", .title = "Type L", .body = "0123456789"});
    store.AddSet(3, "SET", "", {{.id = "ONE"}, {.id = "TWO"}});
    store.AddFree();
    store.AddTable(3, {.id = "STEEL"});
    store.AddTable(63, {.id = "LAST"});
    store.AddFree();
    Install();
  }

  void Install() {
    store.Write(disk, kMasterStore);
    map = disk.Read(kMasterMap);
  }

  // Opens the master map, types the keys and leaves the screen as it then is.
  void Debug(const std::string& keys) { EXPECT_EQ(Run("yo\r" + keys, TabDebugMain), kExitNoInput) << keys; }

  std::vector<std::string> Rows(int first, int last) const {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(Row(row));
    return rows;
  }

  sample::StoreBuilder store;
  std::string map;
};

TEST_F(TabDebug, OpensTheMapThatIsNamed) {
  store.Write(disk, sample::kBidStore);
  store.Write(disk, R"(C:\BIDS\7\TM0007)");
  disk.MakeReadOnly(sample::kBidMap);
  // Debug has already opened the master map, so each name here takes the place of an open file.
  // The extra Enter in the last case answers the error message, after which no file is open.
  for (const auto& [typed, opened] : {std::pair{"", R"(C:\XB\MASTER\TM9999.MAP)"},
                                      {"c", R"(C:\XB\BIDS\42\TM0042.MAP)"},
                                      {R"(c:\bids\7\tm0007.map)", R"(C:\BIDS\7\TM0007.MAP)"},
                                      {"cc\r", "No File Open."}}) {
    Debug(Concat('o', typed, '\r'));
    EXPECT_EQ(Row(3), Concat("File Open: ", opened));
  }
  EXPECT_THAT(Transcript(), HasSubstr("Cannot open CC, Ioresult = 2 Press <cr>"));

  for (const char* command : {"c", "e", "f", "i", "l", "t"}) {
    Run("y"s + command, TabDebugMain);
    EXPECT_EQ(Row(0), "No File open.  Hit any char.");
  }
  Run("yn", TabDebugMain);
  EXPECT_EQ(Row(0), "Error reading record 0.  ReGetIoresult = 103");
}

TEST_F(TabDebug, ShowsEachKindOfRecord) {
  // Three records are 2, 3 and 7: the set counts as one, as its elements are not on the category's
  // own chain.
  Debug("c3\rn");
  EXPECT_THAT(Transcript(),
              HasSubstr("Selected category:   3,  Number of records:   3,  First record #   2"));
  EXPECT_THAT(
      Rows(5, 19),
      ElementsAre("A)  id       = COPPER", "B)  title    = Type L",
                  "C)  next_rec =     3      D)  dg       =       E)  update   = 0", "F)  set_num  = 0",
                  "G)  itm_c    = 3", "H)  protect  =     F      I)  element  = F      J)  empty    = F",
                  "K)  set_head = F", "    Template :", "L)     t_id      = PLAIN", "M)     data_size = 10",
                  "N)     file_pos  = 1", "", "P)  file_pos= 512", "", "Current Record: #2"));
  Debug("c3\rnn");
  EXPECT_THAT(Rows(12, 15), ElementsAre("L)  num_els  = 2", "M)  first    = 4", "", "Current Record: #3"));
  Debug("sn8192\r\r4\rnn");
  EXPECT_THAT(Rows(18, 19), ElementsAre("R)  ord_el   = 2", "Current Record: #5"));

  // The empty chain is 6 and 9, and the third n reaches the 0 that ends it, so the header is
  // shown.
  Debug("ce\rnnn");
  EXPECT_EQ(Row(5), "Record 0: B_Sex =  1, mr_size = 134, mti_size = 107, Num_recs =     9");
  EXPECT_THAT(Rows(18, 19), ElementsAre("12)     0      29)     0     46)     0     63)     8",
                                        "13)     0      30)     0     47)     0"));
  Debug("sn1\rn");
  EXPECT_EQ(Row(5), "Record 1: , Empty = 6 Serial= 0");
  Debug("sn10\rn");
  EXPECT_EQ(Row(0), "Error reading Record # 10. Ioresult = 100");
}

TEST_F(TabDebug, EditsExactlyTheFieldThatIsNamed) {
  struct Case {
    int record;
    std::string keys;
    int offset;
    std::string bytes;
  };
  // A last byte other than zero shows whether an edit writes back all 134 bytes of the record.
  store[2].bytes.back() = '!';
  // Offsets count within the record, and numbers are stored low byte first: -12345 is 0xCFC7, so
  // \xC7\xCF. The row without bytes holds refused values, such as 32768 and 2147483648, each one
  // too many for its field, and category 64. With kf record 3 stops being a set head, so l then
  // edits the text at 88 and not the number of elements.
  for (const Case& c : {
           Case{2, "aTooLongAName\r\r", 0, "\7TooLong"},
           {2, "c 12a\r\r", 70, "\14"},
           {2, "m-12345\r\r", 97, "\xC7\xCF"},
           {2, "n-2147483648\rp2147483647\r\r", 99, "\0\0\0\x80\xFF\xFF\xFF\x7F"s},
           {2, "c32768\rg64\rg-1\rp2147483648\rn99999999999999999999999\ro\r", 0, ""},
           {2, "g63\rhyitjn" + kEscape, 82, "\77\1\1\0"s},
           {3, "l7\rm258\rnp\r", 88, "\7\0\2\1"s},
           {3, "kflT\r\r", 87, "\0\1T"s},
           {0, "66\r65\r20\r0\r-1\r1\r40000\r64\r", 4, "\24\0\xFF\xFF"s},
           {1, "65\r9\r0\r5\r64\r", 2, "\11\0\5"s},
       }) {
    // The comparison below patches map in place, so it is read afresh for each case.
    Install();
    Debug(Concat("sn", c.record, "\rne", c.keys));
    EXPECT_EQ(disk.Read(kMasterMap), map.replace(c.record * 134 + c.offset, c.bytes.size(), c.bytes))
        << c.keys;
    EXPECT_THAT(Row(0), HasSubstr("Commands: "));
  }
}

TEST_F(TabDebug, WalksToAPlaceOnAChain) {
  store[8].Set(mtab_info::next_rec, 8);
  store.Reserved().header.Set(MapHeader::cat_head[32], 2);
  Install();
  // A positive place in a category is held against its count, hence 4 is greater than 3. For a
  // negative one the walk itself finds the end of the chain or the circle.
  for (const auto& [keys, shown] : {std::pair{"c3\ri3\r", "Current Record: #7"},
                                    {"c3\ri-3\rn", "Current Record: #7"},
                                    {"c3\ri4\r", "4 is greater than 3"},
                                    {"c3\ri-4\r", "Ran out of links at link #3"},
                                    {"ce\ri3\r", "Ran out of links at link #2"},
                                    {"c64\ri-2\r", "Ran out of links at link #1"},
                                    {"c63\ri-2\r", "Circular chain: link #1 leads back to record #8"}}) {
    Debug(keys);
    EXPECT_THAT(Rows(0, 23), testing::Contains(shown)) << keys;
  }
}

TEST_F(TabDebug, CountsLinksRoundACircleButNotOutOfTheFile) {
  store[7].Set(mtab_info::next_rec, 2);
  store.Reserved().control.Set(MapControl::cat_count[3], 5);
  Install();
  // The chain 2, 3, 7 starts over, so the fifth link is record 3, which the count of 5 allows. A
  // negative place gives up at the first record met again.
  for (const auto& [keys, shown] : {std::pair{"c3\ri5\r", "Current Record: #3"},
                                    {"c3\ri-4\r", "Circular chain: link #3 leads back to record #2"}}) {
    Debug(keys);
    EXPECT_THAT(Rows(0, 23), testing::Contains(shown)) << keys;
  }

  store[7].Set(mtab_info::next_rec, 99);
  Install();
  // The count still allows a fourth link, but that is record 99, past the end of the file, so the
  // run ends with 100.
  EXPECT_EQ(Run("yo\rc3\ri4\r", TabDebugMain), 100);
  EXPECT_THAT(Transcript(), Not(HasSubstr("Error reading")));
}

TEST_F(TabDebug, LooksForLinksAndCategoriesInTheRecordsThatExist) {
  store[8].Set(mtab_info::next_rec, 4);
  // The header claims 500 records where the file has ten, so a search that went by it would read
  // past the end.
  store.Reserved().header.Set(MapHeader::Num_recs, 500);
  Install();
  Debug("l4\r2\r");
  // Record 3 points to 4 as the first element of its set, record 8 by the changed next_rec.
  EXPECT_THAT(Rows(1, 4), ElementsAre("found at 3", "found at 8", HasSubstr("pointing to what rec?"),
                                      "List head for cat= 3"));
  Debug("t63\r");
  EXPECT_THAT(Rows(1, 2), ElementsAre("found at 8", "Look for recs in what ic? (0 quits)"));
}

TEST_F(TabDebug, FixRestoresAMapWhoseChainsWereWiped) {
  std::string wiped = map;
  // Both reserved records are cleared from offset 2 on, but for the last two bytes of the control
  // record, and next_rec is made wrong outside the set. Fix has to rebuild counts, heads and links
  // until the map equals the baseline.
  wiped.replace(2, 132, 132, '\0').replace(134 + 2, 130, 130, '\0');
  for (const int record : {2, 3, 6, 7, 8, 9}) wiped[record * 134 + 70] = 2;
  disk.Write(kMasterMap, wiped);
  Debug("fy9\r");
  EXPECT_EQ(disk.Read(kMasterMap), map);
  EXPECT_THAT(Transcript(), AllOf(HasSubstr("Record #3 is a set head & the 2 entry for category 3\n"
                                            "Record #4 is a set element & wasn't linked.\n"),
                                  HasSubstr("Record #9 is the 2 entry in Empty List.\n"),
                                  HasSubstr("There are 1 entries for  category 63\n\n"
                                            "There are 2 empty records.\nUpdate was successful.")));
}

TEST_F(TabDebug, FixWritesNothingUnlessItCanFinish) {
  store[8].Set(mtab_info::itm_c, 64);
  Install();
  for (const auto& [keys, shown] : {std::pair{"f\r", "Commands: "},
                                    {"fy10\r", "Cannot fix 10 records"},
                                    {"fyall\r", "Cannot fix 0 records: a map's last record is #2 at least."},
                                    {"fy1\r", "Cannot fix 1 records: a map's last record is #2 at least."},
                                    {"fy\r", "Record #8 has category 64"}}) {
    Debug(keys);
    EXPECT_THAT(Row(0), HasSubstr(shown));
    EXPECT_EQ(disk.Read(kMasterMap), map) << keys;
  }
  // Stopping at record 7 leaves out record 8 with its bad category, so the repair gets as far as
  // writing, and the failed write must not be called a success.
  files.Fail(FileStep::Write, ".MAP");
  EXPECT_EQ(Run("yo\rfy7\r", TabDebugMain), 101);
  EXPECT_THAT(Transcript(), Not(HasSubstr("successful")));
}

TEST(TabDebugOnATerminal, ShowsTheSample) {
  const TempInstallation disk(sample::WriteSample);
  TerminalRun run(Launch::Of(disk, "tabdebug"), {.rows = 24});
  run.Answer("Do you want to be here [Y/N]", "y");
  run.Answer("No file open", "o\rn");
  run.Answer("mr_size = 134, mti_size = 107", "q");
  run.Answer("Refresh Scrnio?", "y");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
}

}  // namespace
}  // namespace kv::test
