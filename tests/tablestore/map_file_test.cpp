/*
 * Checks how category files and map files are opened, created, read, extended and refused, mostly
 * by comparing error boxes and raw bytes on the disk. The fixture writes a small master store, and
 * its helper runs a callback inside a whole program with categories loaded and a map handle at
 * hand. Tests damage the files first, then look at the boxes and the bytes once the program has
 * ended.
 */
#include "tablestore/map_file.h"

#include "sample/table_store.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using namespace sample;

// These are positions in the category list that the fixture writes: Pipe comes first, and Quotes,
// the bid category, second.
constexpr int kMaster = 0, kBid = 1;

// The master map holds records 0 to 4: two reserved ones, table ONE in record 2, and the empty
// records 3 and 4, chained in that order.
struct MapTest : RigTest {
  MapTest() {
    WriteCategories(disk, {{.name = "Pipe"}, {.name = "Quotes", .bid = true}});
    store.AddTable(kMaster, {"ONE"});
    store.AddFree();
    store.AddFree();
    store.Write(disk, kMasterStore);
  }

  // Gives the reports.
  std::vector<std::string> With(const std::function<void(MapHandle&)>& use) {
    const auto main = [&](Services& s) {
      Categories categories(s.files, s.sysdata, s.memory, s.errors);
      MapHandle map(s.files, s.sysdata, categories, s.errors);
      if (categories.I_Category()) use(map);
      // The twenty blanks are there to answer error boxes, and how many come up varies. Those left
      // over are dropped here, since Run fails the test on unused keys.
      terminal.script.clear();
    };
    EXPECT_EQ(Run(Blanks(20), main), 0);
    return Boxes();
  }

  StoreBuilder store;
};

TEST_F(MapTest, CategoriesAreReadByTheirWords) {
  disk.Write(kCategoryFile, "\032 2 kinds\r\nSYS BL    Refrigerants and oils \r\n BID NOBL Quotes\r\n");
  Run(" ", [](Services& s) {
    Categories categories(s.files, s.sysdata, s.memory, s.errors);
    ASSERT_TRUE(categories.I_Category());
    EXPECT_EQ(categories.Cat_Name(0), "Refrigerants ");
    EXPECT_EQ(categories.Cat_Name(2), "No Name.");
    for (const int ic : {0, 1, 2}) EXPECT_EQ(categories.Bid_Specific(ic), ic == 1);
  });
  EXPECT_THAT(Boxes(), ElementsAre("TMD: Bad category in Bid_Specific"));
}

TEST_F(MapTest, ABadCategoryFileIsRefused) {
  for (const auto& [text, report] : {
           std::pair{"many", "Error with PageGetint"},
           {"0", "Invalid Number of Catagories"},
           {"65", "Invalid Number of Catagories"},
           {"1\nbid BL Pipe", "Syntax error in TMCATNAM.TXT bid should be BID or SYS"},
           {"1\nBID Pipe", "Syntax error in TMCATNAM.TXT Pipe should be BL or NOBL"},
           {"2\nBID BL Pipe", "Syntax error in TMCATNAM.TXT  should be BID or SYS"},
       }) {
    disk.Write(kCategoryFile, MarkedTextOf({text}));
    // The callback must not be reached, because the helper calls it only once the categories have
    // loaded.
    const auto reports = With([](MapHandle&) { FAIL(); });
    EXPECT_EQ(reports.front(), "TMD: Load_Cats: "s + report);
    EXPECT_EQ(reports.back(), "TMD: I_Category: Unable to load category names.");
  }
}

TEST_F(MapTest, AMissingMapIsCreatedWholeOrNotAtAll) {
  files.Fail(FileStep::Write, ".MAP");
  EXPECT_THAT(With([](MapHandle& map) { EXPECT_FALSE(map.M_OpenMap(kBid)); }),
              ElementsAre("TMD: Disk error while expanding your map file (101)",
                          "TMD: M_OpenMap: Error with Open_Map on ic = 1"));
  EXPECT_FALSE(disk.Exists(kBidMap));

  // Every file step succeeds again from here, so the same open now creates the map.
  files.before = [](FileStep, std::string_view) { return Io<>(); };
  With([](MapHandle& map) { EXPECT_TRUE(map.M_OpenMap(kBid)); });
  // 21 records of 134 bytes, numbered 0 to 20.
  std::string expected(2814, '\0');
  // Numbers are stored low byte first: byte 2 holds the record size, 134, and byte 4 the last
  // record's number, 20. Record 1 starts at byte 134 with the major version, 12.
  expected.replace(0, 6, "\1\0\x86\x6B\x14\0"s).replace(134, 4, "\x0C\0\2\0"s);
  // Records 2 to 20 form the empty chain through the link at byte 70: 2 leads to 3, 19 to 20, and
  // 20 holds 0, which ends it.
  for (int n = 2; n <= 20; ++n) {
    expected[134 * n + 70] = static_cast<char>(n < 20 ? n + 1 : 0);
    expected[134 * n + 85] = 1;
  }
  EXPECT_EQ(disk.Read(kBidMap), expected);
}

TEST_F(MapTest, AMapOfAnotherFormatIsRefusedEveryTime) {
  const std::string sound = disk.Read(kMasterMap);
  for (const auto& [offset, bytes, report] : {
           std::tuple{0, "\0\1"s, R"(File C:\XB\MASTER\TM9999.MAP is in inverted word order format.)"},
           {0, "\2"s, R"(File C:\XB\MASTER\TM9999.MAP b_sex variable corrupted.)"},
           {2, "\7"s, R"(Map_Version: in "C:\XB\MASTER\TM9999.MAP" map file record size = 7, should)"},
           {3, "\7"s, R"(Map_Version: in "C:\XB\MASTER\TM9999.MAP", mtab_info size = 7, should be 1)"},
           {134, "\7"s, R"(Map_Version: in "TM9999.MAP" Major = 7, should be 12)"},
           {135, "\3"s, R"(MapVersion in C:\XB\MASTER\TM9999.MAP: ProductCode = 3 should be 0)"},
       }) {
    disk.Write(kMasterMap, std::string(sound).replace(offset, bytes.size(), bytes));
    // The second open runs only if the first returned false, so the expectation covers both.
    const auto reports =
        With([](MapHandle& map) { EXPECT_FALSE(map.M_OpenMap(kMaster) || map.M_OpenMap(kMaster)); });
    EXPECT_THAT(reports.front(), testing::StartsWith("TMD: "s + report));
  }
}

TEST_F(MapTest, AMapThatIsOnlyReadIsNeverOpenedForWriting) {
  disk.MakeReadOnly(kMasterMap);
  const auto reports = With([](MapHandle& map) {
    EXPECT_FALSE(map.M_OpenMap(2));
    ASSERT_TRUE(map.M_OpenMap(kMaster));
    EXPECT_EQ(map.MapGet(2)->Get(mtab_info::id), "ONE");
    EXPECT_TRUE(map.MapGet(4));
    // Each call must fail for the next one to run, so all four reports below appear, in this
    // order.
    EXPECT_FALSE(map.MapGet(5) || map.MapGet(1) || map.MapPut(1, {}) || map.MapPut(2, {}));
    EXPECT_TRUE(map.M_Close_Map());
  });
  EXPECT_THAT(reports,
              ElementsAre("TMD: M_OpenMap: Item Category 2 is out of range.",
                          "TMD: MapGet: out of range record:  5 in TM9999.MAP(0)",
                          "TMD: MapGet: Access violation on a reserved_recs record:  1 in TM9999.MAP(0)",
                          "TMD: MapPut: Access violation on a reserved_recs record:  1 in TM9999.MAP(0)",
                          "TMD: MapPut: Error getting record. IOR=  5 in TM9999.MAP(5)"));
}

// With a link of 0 in record 4 the chain is sound: the last record's number goes from 4 to 6, and
// record 4 then leads to 5. A link to 3 closes a circle, 3 to 4 to 3, and the header and link stay
// as they were.
TEST_F(MapTest, NewRecordsJoinTheEndOfASoundEmptyChain) {
  for (const auto& [link, report] : {std::pair{0, ""},
                                     {3, "TMD: Link_New: empty list runs in a circle."},
                                     {5, "TMD: Link_New: empty list points out of bounds."}}) {
    store[4].Set(mtab_info::next_rec, link);
    store.Write(disk, kMasterStore);
    // Two more records lie in the file beyond the last one that the header counts. A link to 5 is
    // therefore out of bounds by the header, though the file has bytes there.
    disk.Write(kMasterMap, disk.Read(kMasterMap) + Repeat('x', 2 * 134));
    const auto reports = With([](MapHandle& map) {
      if (map.M_OpenMap(kMaster) && map.Add_new()) map.M_Close_Map();
    });
    EXPECT_EQ(reports.empty() ? "" : reports.front(), report);
    const std::string bytes = disk.Read(kMasterMap);
    EXPECT_EQ(bytes[4], link == 0 ? 6 : 4);
    EXPECT_EQ(bytes[4 * 134 + 70], link == 0 ? 5 : link);
  }
}

}  // namespace
}  // namespace kv::test
