/*
 * Builds small assembly libraries, damages some of their records and checks what a scan of the
 * assembly hands out. Walk writes the records, opens the library and collects lines until the scan
 * gives no more, whether at the end or at an error.
 */
#include "programs/recordtools/library_scan.h"

#include "sample/takeoff_builders.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using recordtools::Multiplier;
using recordtools::ScannedLine;

struct LibraryScan : RigTest {
  // Of assembly "KIT", whose header is record 1.
  std::vector<ScannedLine> Walk(const std::vector<LibRec>& records, std::string_view keys = "") {
    disk.Write(sample::kBidLibraryFile, sample::BytesOf(records));
    std::vector<ScannedLine> lines;
    const int exit_code = Run(keys, [&](Services& s) {
      recordtools::LibDesc library(s);
      ASSERT_TRUE(library.InitScan(false));
      Result<recordtools::ScanState> scan = library.BeginScan("KIT");
      // A failed assertion leaves only this lambda, so Walk then returns the lines collected so
      // far.
      ASSERT_TRUE(scan);
      while (const std::optional<ScannedLine> line = scan->ScanAsm()) lines.push_back(*line);
    });
    EXPECT_EQ(exit_code, 0);
    return lines;
  }
};

TEST_F(LibraryScan, HandsOutEachLineWithTheRecordsThatFollowIt) {
  // The 0 ends the list, so the 9 after it must not come out.
  std::vector<int> lengths(17, 100);
  lengths.push_back(0);
  lengths.push_back(9);
  std::vector<LibRec> records = sample::LibraryOf({{
      .id = "KIT",
      .lines = {{.code = "X", .description = "Sink", .multipliers = lengths, .system = {{.piping = "ACID"}}},
                {.code = "102", .quantity = "2.5"}},
      .metric = true,
  }});
  // Any value but 0 announces a record.
  ItemRec first = records[2].Get(LibRec::Line);
  first.Set(ItemRec::Syspt, 7);
  first.Set(ItemRec::muL, -3);
  records[2].Set(LibRec::Line, first);
  // A record holds 15 multipliers, so the 17th is the second of the next record.
  records[6].Set(SizeRec::Dir[2], true);

  const std::vector<ScannedLine> lines = Walk(records);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].misc.Get(MiscRec::Description), "Sink");
  // In a metric assembly 100 comes out as 33 feet.
  std::vector<Multiplier> feet(17, {33, false, true});
  feet.back().direction = true;
  EXPECT_EQ(lines[0].multipliers, feet);
  EXPECT_EQ(lines[1].ordinal, 2);
  // The second line has no system data and keeps that of the first.
  EXPECT_EQ(lines[1].system.Get(SysDataRec::pipesys), "ACID");
  // Without multipliers of its own, the line gets a single one from its quantity 2.5.
  EXPECT_THAT(lines[1].multipliers, ElementsAre(Multiplier{2, false, false}));

  EXPECT_TRUE(Walk(sample::LibraryOf({{.id = "KIT"}})).empty());
}

TEST_F(LibraryScan, DamageEndsTheWalkWithAnError) {
  struct Case {
    int multipliers, record;
    Int16 field;
    int value;
    // How many lines come out before the error.
    std::size_t lines;
    std::string_view error;
  };
  // Fifty multipliers are accepted and 51 are not. Both circular cases deliver the two lines
  // first, as the loop is met only after the last.
  for (const Case& c : {
           Case{50, 8, LibRec::Link, 2, 2, "is circular"},
           {1, 5, LibRec::Link, 5, 2, "is circular"},
           {15, 5, SizeRec::Length[16], 4, 1, "has a multiplier record with no end mark"},
           {51, 8, LibRec::Link, 0, 1, "has too many multipliers in a list"},
           {1, 4, LibRec::Link, 0, 1, "ends in the middle of a line"},
       }) {
    std::vector<LibRec> records = sample::LibraryOf(
        {{"KIT", "", {{.code = "102"}, {.code = "P01", .multipliers = std::vector(c.multipliers, 5)}}}});
    records.at(c.record).Set(c.field, c.value);
    // The space answers the error box.
    EXPECT_EQ(Walk(records, " ").size(), c.lines) << c.error;
    EXPECT_THAT(Boxes(), ElementsAre(Concat("ScanAsm: assembly KIT ", c.error)));
  }
}

}  // namespace
}  // namespace kv::test
