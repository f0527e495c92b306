/*
 * Checks the tool that follows a map's chains, puts the bodies in order of position and reports
 * where neighbours overlap or leave a gap. The fixture keeps a store in memory; a test damages
 * some of its records, Check writes it as the master tables and runs the tool, and the findings
 * are read from the report file, the boxes or the transcript. A later change to the store has no
 * effect until it is written again.
 */
#include "programs/tabtools/tabcheck.h"

#include "sample/table_store.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using sample::kMasterMap;
using sample::kMasterStore;
using tabtools::CheckTables;

// Records 2 to 7, with bodies of ten bytes from 512 on: a table, a set of two, a deleted table and a table.
struct TabCheck : RigTest {
  TabCheck() {
    sample::WriteCategories(disk, {{"Pipe"}, {"Quotes", true}, {"Valves"}});
    const std::string body = "0123456789";
    store.AddTable(0, {.id = "COPPER", .body = body});
    store.AddSet(0, "SET", "", {{.id = "ONE", .body = body}, {.id = "TWO", .body = body}});
    store.AddDeleted(2, {.id = "GONE", .body = body});
    store.AddTable(2, {.id = "GATE", .body = body});
    store.AddFree();
  }

  void Check(std::string_view keys) {
    store.Write(disk, kMasterStore);
    EXPECT_EQ(Run(keys, CheckTables), 0);
  }

  sample::StoreBuilder store;
};

TEST_F(TabCheck, ReportsEachBodyThatDoesNotFollowItsNeighbour) {
  // COPPER covers 512 to 521, so ONE at 521 shares a byte with it: a HIT. ONE then ends at 530 and
  // TWO starts at 532, which leaves 531 as a GAP. The 9 free bytes are those of the deleted GONE;
  // the gaps are not counted.
  store[4].Set(mtab_info::file_pos, 521);
  store[6].Set(mtab_info::data_size, 9);
  Check("fout.txt\rym\r");
  EXPECT_EQ(disk.Read(R"(C:\OUT.TXT)"), sample::TextOf({
                                            " (521) (530) rec_loc= 4",
                                            "HIT",
                                            "First  = COPPER Pipe (0) rec# 2 (512 521)",
                                            "Second = ONE Pipe (0) rec# 4 (521 530) set el# 1",
                                            "",
                                            " (532) (541) rec_loc= 5",
                                            "GAP",
                                            "First  = ONE Pipe (0) rec# 4 (521 530) set el# 1",
                                            "Second = TWO Pipe (0) rec# 5 (532 541) set el# 2",
                                            "",
                                            " (542) (550) rec_loc= 6",
                                            " (552) (561) rec_loc= 7",
                                            "GAP",
                                            "First  = GONE Valves (2) rec# 6 (542 550) EMPTY LIST",
                                            "Second = GATE Valves (2) rec# 7 (552 561)",
                                            "",
                                        }));
  EXPECT_THAT(Transcript(), HasSubstr("reading 2\nreading 3\nreading 7\nreading 6\nreading 8\n"));
  EXPECT_THAT(Transcript(), HasSubstr("free =          9\nused =         40\n"));
}

TEST_F(TabCheck, NeedsNeitherTheBodiesNorLeaveToWrite) {
  // TWO is flagged empty but still linked, so its ten bytes count as free and not as used: 20 and
  // 30 where the store would give 10 and 40. The bodies still touch, so nothing is printed.
  store[5].Set(mtab_info::empty, true);
  store.Write(disk, sample::kBidStore);
  disk.Remove(sample::kBidBody);
  disk.MakeReadOnly(sample::kBidMap);
  Run("pnc\r", CheckTables);
  EXPECT_EQ(printer.printed, "");
  EXPECT_THAT(Transcript(),
              AllOf(HasSubstr("Scanning TM0042.MAP"), HasSubstr("record had empty flag: 5 ic= 0"),
                    HasSubstr("free =         20\nused =         30\n")));
}

TEST_F(TabCheck, ReportsWhatItGatheredFromBrokenAndCircularChains) {
  // Records 4 and 5 form a circle within the set, 99 lies outside the map and 7 leads to itself.
  // Each live table is still counted once, hence 40 bytes used, even though the last body starts
  // at INT32_MAX and its end is past what 32 bits hold.
  store[5].Set(mtab_info::next_rec, 4);
  store[3].Set(mtab_info::next_rec, 99);
  store[7].Set(mtab_info::next_rec, 7);
  store[7].Set(mtab_info::file_pos, INT32_MAX);
  Check("snm    \r");
  EXPECT_THAT(Boxes(),
              ElementsAre(HasSubstr("GetSetMtab: record 4 is reached twice"), HasSubstr("record:  99"),
                          "TMD: GetMTab: error in Map_Get", HasSubstr("record 7 is reached twice")));
  EXPECT_THAT(Transcript(), AllOf(HasSubstr("GAP\nFirst  = GONE"), HasSubstr("used =         40")));
}

TEST_F(TabCheck, SaysWhyThereIsNoReport) {
  store.Reserved().control.Set(MapControl::Major, 11);
  Check("snm    ");
  EXPECT_EQ(Boxes().back(), "TMD: OpenFile: error calling M_OpenMap");

  // A new store has only its reserved records, and the Major value set above is gone with the old
  // one.
  store = {};
  Check("snm" + kCtrlA);
  EXPECT_THAT(Boxes(), ElementsAre("There was no data sorted?!"));
  EXPECT_EQ(Run("fq:x\r ", CheckTables), 152);
}

TEST(TabCheckOnATerminal, ChecksTheSample) {
  const TempInstallation disk(sample::WriteSample);
  const std::string map = disk.Read(kMasterMap);
  TerminalRun run(Launch::Of(disk, "tabcheck"));
  run.Answer("Screen, Printer, File or <esc>", "s");
  run.Answer("Trace? Y or N", "n");
  run.Answer("Master tables, Current bid,", "m");
  run.WaitFor("Enter a <cr> to return to Main Menu.");
  EXPECT_THAT(run.Screen(), AllOf(HasSubstr("used = "), Not(HasSubstr("HIT"))));
  run.Send("\r");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  // Checking only reads, so the map has to be the same afterwards.
  EXPECT_EQ(disk.Read(kMasterMap), map);
}

}  // namespace
}  // namespace kv::test
