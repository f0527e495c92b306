/*
 * Tests the packing of a table store, which renumbers the records, closes the gaps between bodies
 * and drops deleted tables. StoreFiles reads what the chains lead to without regard to record
 * numbers and body positions, so a correct pack leaves Tables() unchanged while the files differ.
 * SmallStore gives bytes that can be followed by hand, and RandomStore a wide range of layouts.
 * Other tests upset a run with damage, lack of room, file errors or signals and check what has
 * changed. Install sets before, so it must precede a comparison with it.
 */
#include "programs/tabtools/tabpack.h"

#include <csignal>
#include <numeric>
#include <random>

#include "programs/tabtools/tabcheck.h"
#include "sample/table_store.h"
#include "tests/harness/terminal_run.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using sample::kMasterBody;
using sample::kMasterMap;
using sample::kMasterStore;
using sample::StoreBuilder;
using tabtools::CompressTables;
using testing::EndsWith;
using testing::IsEmpty;

const std::string kNewMap = sample::kTmpDir + "NEWMAP";

// The flag marks Quotes as the bid-specific category, which packing a bid's tables depends on.
void WriteBaseWithCategories(const sample::Installation& disk) {
  sample::WriteBase(disk);
  sample::WriteCategories(disk, {{"Pipe"}, {"Quotes", true}});
}

// A store's two files, read as the estimating system reads them.
struct StoreFiles {
  static StoreFiles Of(const sample::Installation& disk, const std::string& store = kMasterStore) {
    return {disk.Read(store + ".MAP"), disk.Read(store + ".BOD")};
  }

  int Int16At(int record, int offset) const { return Int16::Decode(map.substr(record * 134 + offset, 2)); }

  // One entry for each live record in the order of the chains: all its bytes but the links, and its body.
  std::vector<std::string> Tables() const {
    std::vector<std::string> tables;
    // Record 0 holds the first record of each category as a two-byte number, from offset 6 on.
    for (int ic = 0; ic < 64; ++ic) AddChain(Int16At(0, 6 + 2 * ic), Concat("category ", ic), tables);
    return tables;
  }

  // Follows next_rec at offset 70 until it is 0, so the chain must not be circular. A set head,
  // told by the byte at 87, gives its own entry and then those of its elements, from the link at
  // 90. For a table the position at 103 is replaced by the bytes it leads to, as packing changes
  // the one and must keep the other.
  void AddChain(int first, const std::string& chain, std::vector<std::string>& tables) const {
    for (int n = first; n != 0; n = Int16At(n, 70)) {
      std::string record = map.substr(n * 134, 107).replace(70, 2, "..");
      if (record.at(87) != 0) {
        tables.push_back(chain + record.replace(90, 2, ".."));
        AddChain(Int16At(n, 90), "set", tables);
      } else {
        const int size = Int16At(n, 97);
        const std::string cells = size > 0 ? body.substr(Int32::Decode(record.substr(103)), size) : "";
        tables.push_back(chain + record.substr(0, 103) + cells);
      }
    }
  }

  bool operator==(const StoreFiles&) const = default;

  std::string map;
  std::string body;
};

// Record 2 is deleted, 3 a table, 4 a set of 5 and 6, 7 a table and 8 free. The bodies lie at 512, 522, 526,
// 528 and 531.
StoreBuilder SmallStore() {
  StoreBuilder store;
  store.AddDeleted(0, {.id = "GONE", .body = "xxxxxxxxxx"});
  store.AddTable(5, {.id = "LATER", .body = "aaaa"});
  store.AddSet(0, "SET", "", {{.id = "ONE", .body = "bb"}, {.id = "TWO", .body = "ccc"}});
  store.AddTable(0, {.id = "LAST", .body = "d"});
  store.AddFree();
  return store;
}

// Records and bodies are both in no order, with gaps, deleted tables, empty sets and bodies of no bytes.
class RandomStore {
 public:
  RandomStore(unsigned seed, int records, int largest_body) : random_(seed), largest_body_(largest_body) {
    // The first record is a live table whatever the numbers drawn. Below(std::min(left, 6)) is
    // less than left, so a set head and its elements fit into what remains and the total comes out
    // exactly as asked.
    store_.AddTable(Below(64), NewTable());
    for (int left = records - 1; left > 0; --left) {
      const int kind = Below(10);
      std::vector<sample::Table> elements(kind == 0 ? Below(std::min(left, 6)) : 0);
      std::ranges::generate(elements, [&] { return NewTable(); });
      left -= static_cast<int>(elements.size());
      if (kind == 0) store_.AddSet(Below(64), "SET", IntToStr(left), elements);
      if (kind == 1) store_.AddDeleted(Below(64), NewTable());
      if (kind > 1) store_.AddTable(Below(64), NewTable());
    }
    numbers_.resize(records + 2);
    std::iota(numbers_.begin(), numbers_.end(), 0);
  }

  void Write(const sample::Installation& disk) {
    // Bodies come first, as they set size and position by record number, and ScatterRecords then
    // moves these fields along with the records. The scattered body is written last, over the one
    // that the builder makes.
    const std::string body = ScatterBodies();
    ScatterRecords();
    store_.Write(disk, kMasterStore);
    disk.Write(kMasterBody, body);
  }

 private:
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  sample::Table NewTable() { return {.id = IntToStr(Below(1'000'000))}; }
  // Leaves out 0 and 1: these records are reserved and have to stay in place, and 0 as a link ends
  // a chain.
  auto TableNumbers() { return std::span(numbers_).subspan(2); }

  std::string ScatterBodies() {
    std::string body(BodyHeader::New().View());
    std::ranges::shuffle(TableNumbers(), random_);
    for (const int n : TableNumbers()) {
      if (store_[n].Get(mtab_info::set_head)) continue;
      // One body in eight is empty; of the others about half have the largest size and the rest
      // anything from 1 up to it.
      const int size = Below(8) == 0 ? 0 : largest_body_ - Below(largest_body_) * Below(2);
      if (Below(8) == 0) body.append(Below(40), '~');
      store_[n].Set(mtab_info::data_size, size);
      // An empty body gets a position without meaning, possibly negative or past the end, which
      // packing must not mind.
      store_[n].Set(mtab_info::file_pos, size > 0 ? Length(body) : Below(Length(body) * 2) - 100);
      std::generate_n(std::back_inserter(body), size, [&] { return static_cast<char>(random_()); });
    }
    return body;
  }

  void ScatterRecords() {
    std::ranges::shuffle(TableNumbers(), random_);
    const auto renumber = [&](MapRecord& record, Int16 link) {
      record.Set(link, numbers_[record.Get(link)]);
    };
    // Records are put in their new places one by one, so without the copy one could be overwritten
    // before it is read.
    StoreBuilder old = store_;
    for (int n = 2; n < std::ssize(numbers_); ++n) {
      mtab_info& record = store_[numbers_[n]] = old[n];
      renumber(record, mtab_info::next_rec);
      // Only a set head has a link in first; in a table those bytes belong to other data.
      if (record.Get(mtab_info::set_head)) renumber(record, mtab_info::first);
    }
    for (int ic = 0; ic < 64; ++ic) renumber(store_.Reserved().header, MapHeader::cat_head[ic]);
    renumber(store_.Reserved().control, MapControl::Empty);
  }

  std::mt19937 random_;
  int largest_body_;
  StoreBuilder store_;
  std::vector<int> numbers_;
};

struct TabPack : RigTest {
  TabPack() : RigTest(WriteBaseWithCategories) { Install(SmallStore()); }

  void Install(const StoreBuilder& store) {
    store.Write(disk, kMasterStore);
    before = StoreFiles::Of(disk);
  }

  // With so little memory that the sort spills and the bodies take several writes.
  void InstallStoreOfManyPieces() {
    StoreBuilder store = SmallStore();
    for (const char cell : {'e', 'f', 'g'}) store.AddTable(1, {.id = "BIG", .body = Repeat(cell, 4000)});
    Install(store);
    machine.largest_block = 5060;
  }

  // Packs the master tables, and answers every error box with Ctrl-A.
  int PackRegardless() {
    // Types Y, M, Enter and space in turn whenever the program waits, but Ctrl-A when row 23 shows
    // an error box. A box does not use up a turn, so the sequence goes on where it was, however
    // many boxes come.
    terminal.when_idle = [this, turn = 0]() mutable {
      const bool box = Row(23).starts_with("Type <space>");
      terminal.typed.push_back(KeyWord::Of(box ? Key::Ctrl('A') : "YM\r "[turn++ % 4]));
      return true;
    };
    return Run("", CompressTables);
  }

  // Fails the run's n-th file operation, and tells which that was. Nothing if there were fewer.
  std::optional<std::pair<FileStep, std::string>> PackFailingStep(int n) {
    std::optional<std::pair<FileStep, std::string>> failed;
    InstallStoreOfManyPieces();
    disk.Remove(sample::kTmpDir);  // erasing what the last run left would shift the count
    disk.MakeDirectory(sample::kTmpDir);
    files.before = [&](FileStep step, std::string_view path) -> Io<> {
      // n counts down with each operation and is 0 for just one; after that it is negative, so
      // later operations go through.
      if (n-- != 0) return {};
      failed.emplace(step, path);
      return IoError::DiskFull;
    };
    PackRegardless();
    return failed;
  }

  StoreFiles before;
};

TEST_F(TabPack, RenumbersTheRecordsAndClosesTheGaps) {
  StoreBuilder store = SmallStore();
  store.AddGap(108);
  store.Reserved().control.Set(MapControl::Serial, 7);
  Install(store);
  EXPECT_EQ(Run("ym\r", CompressTables), 0);

  // Five live records remain, so the last record is 6. Category 0 starts at 2 and category 5,
  // whose head is at offset 6 + 10, at 6. In the control record the counts are 2 and 1, as the set
  // is one entry, the empty chain is gone, and Serial goes from 7 to 8.
  std::string header = "\1\0\x86\x6B\6\0\2\0\0\0\0\0\0\0\0\0\6"s;
  header.resize(134);
  std::string control = "\14\0\0\0\2\0\0\0\0\0\0\0\0\0\1"s;
  control.resize(134);
  control[132] = 8;
  const auto old = [&](int n) { return before.map.substr(n * 134, 134); };
  const StoreFiles after = StoreFiles::Of(disk);
  // The walk takes category 0 first, with a set's elements right behind their head, and so puts 4,
  // 5, 6, 7 and 3 at 2 to 6. Hence old record 4 links to 5 and to its first element at 3. ONE
  // moves to \4\2, low byte first, which is 0x204 or 516, right behind the four bytes of LATER.
  EXPECT_EQ(after.map.substr(0, 7 * 134), header + control +  //
                                              old(4).replace(70, 1, "\5").replace(90, 1, "\3") +
                                              old(5).replace(70, 1, "\4").replace(103, 2, "\4\2") +
                                              old(6).replace(103, 2, "\6\2") +   //
                                              old(7).replace(103, 2, "\11\2") +  //
                                              old(3).replace(103, 2, "\0\2"s));
  EXPECT_EQ(after.map.size(), 21U * 134);
  EXPECT_EQ(after.body, before.body.substr(0, 512) + "aaaabbcccd");
  EXPECT_FALSE(disk.Exists(kNewMap));
  EXPECT_THAT(Transcript(), HasSubstr("Scanning table bodies:\n      ( 0 ) ...."));
  // The body file shrinks from 640 bytes, 532 and the gap of 108, to 522, and 118 of 640 is 18%.
  EXPECT_THAT(Transcript(), HasSubstr("Number of tables removed: 1\n      Master tables reduced by: 18%"));
}

TEST_F(TabPack, EveryTableOfARandomStoreReadsBackTheSame) {
  struct Case {
    int stores, records, largest_body, memory;
  };
  unsigned seed = 0;
  // With 5200 bytes of memory the sort of 150 records has to spill. The last case has 32766
  // records besides the two reserved ones, so the highest number is 32767, the most that an Int16
  // link can hold.
  for (const Case& c : {Case{10, 3, 5, 1 << 24},
                        {20, 150, 300, 5200},
                        {3, 60, 32767, 1 << 24},
                        {3, 60, 32767, 40000},
                        {1, 32766, 40, 1 << 24}})
    for (int n = 0; n < c.stores; ++n) {
      SCOPED_TRACE(++seed);
      machine.largest_block = c.memory;
      RandomStore(seed, c.records, c.largest_body).Write(disk);
      const std::vector<std::string> tables = StoreFiles::Of(disk).Tables();
      ASSERT_EQ(Run("YM\r", CompressTables), 0);
      const StoreFiles after = StoreFiles::Of(disk);
      ASSERT_TRUE(after.Tables() == tables);
      // The header holds the number of the last record, one more than there are live records, as
      // these are numbered from 2.
      EXPECT_EQ(after.Int16At(0, 4), std::ssize(tables) + 1);

      Run("PNM\r", tabtools::CheckTables);
      EXPECT_EQ(printer.printed, "");
      EXPECT_THAT(Transcript(), HasSubstr("used = " + PadLeft(IntToStr(Length(after.body) - 512), 10)));
    }
}

TEST_F(TabPack, LinksByTheWalkWhateverTheRecordsSayOfThemselves) {
  StoreBuilder store = SmallStore();
  // These fields contradict the chains. Packing must follow the links and copy the fields as they
  // are, since Tables() compares them too. Serial is at the largest Int16, where adding one no
  // longer fits.
  store[3].Set(mtab_info::itm_c, 200);
  store[5].Set(mtab_info::ord_el, 2);
  store[5].Set(mtab_info::itm_c, 9);
  store[6].Set(mtab_info::ord_el, 1);
  store[6].Set(mtab_info::element, false);
  store[7].Set(mtab_info::element, true);
  store.Reserved().control.Set(MapControl::Serial, 32767);
  Install(store);
  Run("YM\r", CompressTables);
  EXPECT_EQ(StoreFiles::Of(disk).Tables(), before.Tables());
}

TEST_F(TabPack, RefusesADamagedMapAndChangesNothing) {
  const std::string unable = "Unable to continue. Please contact Korvane International.";
  struct Case {
    int record;
    std::variant<Int16, Int32, Bool> field;
    int value;
    std::string report;
  };
  // Each case makes a single change, and the first box must tell of it. Links are refused when
  // they form a circle, join two chains, leave the ten records or enter the reserved ones. A body
  // must start at 512 or later, end within the file and not overlap: LAST at 531 with 2 bytes
  // would end at 533 in a file of 532, and LATER at 522 with 5 reaches into ONE at 526. INT32_MAX
  // checks that the end does not wrap round to a valid position.
  for (const Case& c : {
           Case{7, mtab_info::next_rec, 4, "GetMTab: record 4 is reached twice"},
           {6, mtab_info::next_rec, 5, "GetSetMtab: record 5 is reached twice"},
           {7, mtab_info::next_rec, 3, "record 3 is reached twice"},
           {8, mtab_info::next_rec, 2, "record 2 is reached twice"},
           {8, mtab_info::next_rec, 3, "record 3 is reached twice"},
           {7, mtab_info::next_rec, 10, "out of range record:  10"},
           {4, mtab_info::first, 1, "reserved_recs record:  1"},
           {3, mtab_info::empty, 1, unable},
           {4, mtab_info::empty, 1, unable},
           {5, mtab_info::empty, 1, unable},
           {5, mtab_info::set_head, 1, "record 5: mtab is a set head"},
           {6, mtab_info::data_size, -12345, "record 6: its data_size is -12345"},
           {3, mtab_info::file_pos, 511, "record 3: its body starts at 511"},
           {7, mtab_info::data_size, 2, "record 7: its body ends past the end"},
           {3, mtab_info::file_pos, INT32_MAX, "record 3: its body ends past the end"},
           {3, mtab_info::data_size, 5, "record 5: its body overlaps that of record 3"},
       }) {
    StoreBuilder store = SmallStore();
    std::visit([&](auto field) { store[c.record].Set(field, c.value); }, c.field);
    // Its position lies inside LATER's body, but without bytes it cannot overlap, so the first box
    // must still be about the damage of the case.
    store[store.AddTable(9, {.id = "NOBYTES"})].Set(mtab_info::file_pos, 523);
    Install(store);
    EXPECT_EQ(PackRegardless(), 0);
    ASSERT_THAT(Boxes(), Not(IsEmpty())) << c.report;
    EXPECT_THAT(Boxes().front(), AllOf(testing::StartsWith("TMD: "), HasSubstr(c.report)));
    EXPECT_TRUE(StoreFiles::Of(disk) == before) << c.report;
    // The warning names the record and its category, the box neither.
    if (c.report == unable) {
      EXPECT_EQ(Boxes().front(), "TMD: " + unable);
      EXPECT_THAT(Transcript(), HasSubstr(Concat("Warning: record had empty flag: ", c.record,
                                                 " ic= ", c.record == 3 ? 5 : 0, '\n')));
    }
    if (c.report == unable && c.record == 3) {
      EXPECT_THAT(Transcript(), HasSubstr("( 0 ) ....Warning: record had empty flag: 3 ic= 5\n"));
    }
  }
}

TEST_F(TabPack, ABrokenEmptyChainOnlyEndsTheCount) {
  StoreBuilder store = SmallStore();
  // The link out of the map ends the counting after GONE, and the tables themselves are still
  // packed.
  store[2].Set(mtab_info::next_rec, 99);
  Install(store);
  Run("YM  \r", CompressTables);
  EXPECT_EQ(StoreFiles::Of(disk).Tables(), before.Tables());
  EXPECT_THAT(Transcript(), HasSubstr("Number of tables removed: 1"));
}

TEST_F(TabPack, StopsBeforeMovingWhenItCouldNotFinish) {
  const auto expect_refusal = [&](const std::string& report) {
    // The boxes are answered with Ctrl-A, so the unchanged files show that even going on does not
    // get past the refusal.
    PackRegardless();
    EXPECT_THAT(Boxes(), ElementsAre(report));
    EXPECT_TRUE(StoreFiles::Of(disk) == before) << report;
  };
  StoreBuilder store = SmallStore();
  store.AddTable(0, {.id = "BIG", .body = Repeat('e', 9000)});
  Install(store);
  machine.largest_block = 8000;
  expect_refusal("TMD: Move_Bod: unable to get 4500 of memory. (record 9)");

  Install(SmallStore());
  disk.MakeReadOnly(kMasterMap);
  expect_refusal(R"(TMD: Cannot replace C:\XB\MASTER\TM9999.MAP (5))");
  disk.MakeReadOnly(kMasterBody);
  expect_refusal("Open_Files: error calling M_OpenMap or M_Open_Byte");
}

// Record by record, as the walk reaches them, so that a stop leaves them in the work directory and the sort's
// room check counts them.
TEST_F(TabPack, WritesTheNewMapAsItScans) {
  StoreBuilder store = SmallStore();
  // The empty flag stops the run at record 3, the last one the walk reaches. By then the new map
  // has all five records with their new links, but still with the old body positions.
  store[3].Set(mtab_info::empty, true);
  Install(store);
  Run("YM ", CompressTables);
  const auto old = [&](int n) { return before.map.substr(n * 134, 134); };
  EXPECT_EQ(disk.Read(kNewMap).substr(2 * 134, 5 * 134), old(4).replace(70, 1, "\5").replace(90, 1, "\3") +
                                                             old(5).replace(70, 1, "\4") + old(6) + old(7) +
                                                             old(3));

  // 30 tables make the new map 32 records long, where it is made with 21, and two runs of 25 and 5 items.
  store = StoreBuilder();
  for (int n = 0; n < 30; ++n) store.AddTable(0, {.id = IntToStr(n), .body = "a"});
  Install(store);
  machine.largest_block = 5000 + 27 * 11;
  // One byte too few for the runs beside the whole new map.
  constexpr int kRoom = 32 * 134 + 30 * 11 - 1;
  std::optional<int> map_at_first_run;
  files.free_space_on = sample::kTmpDir;
  files.before = [&](FileStep step, std::string_view path) {
    // Taken only at the first opening of TMP1. The map then has 28 records, the two reserved ones
    // and 26 tables, one table more than the 25 items of the first run.
    if (step == FileStep::Open && path.ends_with("TMP1") && !map_at_first_run)
      map_at_first_run = Length(disk.Read(kNewMap));
    std::int64_t used = 0;
    for (const DirEntry& entry : *real_files.List(sample::kTmpDir))
      used += Length(disk.Read(sample::kTmpDir + entry.name));
    files.free_space = kRoom - used;
    return Io<>();
  };
  EXPECT_EQ(Run("YM ", CompressTables), 0);
  EXPECT_EQ(map_at_first_run, 28 * 134);
  EXPECT_THAT(Boxes(), ElementsAre("MSRT3:Check4Room: Not Enough room."));
  EXPECT_THAT(Transcript(), Not(HasSubstr("Merging files")));
  EXPECT_TRUE(StoreFiles::Of(disk) == before);
  const StoreFiles left{disk.Read(kNewMap), ""};
  for (int n = 2; n <= 31; ++n) EXPECT_EQ(left.Int16At(n, 70), n < 31 ? n + 1 : 0) << n;
}

TEST_F(TabPack, AStoreWithoutBodiesIsPackedOnlyAfterCtrlA) {
  StoreBuilder store;
  store.AddDeleted(0, {.id = "GONE", .body = "xxxxxxxxxx"});
  store.AddFree();
  store.Reserved().control.Set(MapControl::Serial, 7);
  Install(store);
  // With no live table there is nothing to sort. A space at the box ends the run with both files
  // as they were, while Ctrl-A below goes on and empties the store, from 522 bytes of bodies to
  // 512, shown as 2%.
  EXPECT_EQ(Run("YM ", CompressTables), 0);
  EXPECT_THAT(Boxes(), ElementsAre("There was no data sorted?!"));
  EXPECT_THAT(Transcript(), HasSubstr("\n\nMoving table bodies:\nThere was no data sorted?!"));
  EXPECT_TRUE(StoreFiles::Of(disk) == before);

  EXPECT_EQ(Run("YM" + kCtrlA + "\r", CompressTables), 0);
  std::string header = "\1\0\x86\x6B\1\0"s;
  header.resize(134);
  const StoreFiles after = StoreFiles::Of(disk);
  EXPECT_EQ(after.map.substr(0, 2 * 134),
            header + before.map.substr(134, 134).replace(2, 1, "\0"s).replace(132, 1, "\10"));
  EXPECT_EQ(after.body, before.body.substr(0, 512));
  EXPECT_FALSE(disk.Exists(kNewMap));
  EXPECT_THAT(Transcript(), HasSubstr("There was no data sorted?!\nType <space> to continue \n\n\n\n\n\n"
                                      "Compressing completed.\n\n      Number of tables removed: 1\n"
                                      "      Master tables reduced by: 2%     \n"));
}

// Each file operation of a run fails in turn, and every box is answered with Ctrl-A.
TEST_F(TabPack, OnlyAFailureOfTheBodyFileItselfNeedsTheBackup) {
  std::vector<FileStep> harmful;
  // Packs again and again, failing one operation later each time, until a run has no n-th
  // operation.
  for (int n = 0; const auto failure = PackFailingStep(n); ++n) {
    const auto& failed = *failure;
    SCOPED_TRACE(Concat("step ", failed.first, " on ", failed.second));
    const StoreFiles after = StoreFiles::Of(disk);
    const bool completed = Contains(Transcript(), "Compressing completed.");
    // A failure falls into one of three groups. Bodies may be partly moved: then the old map is
    // kept and the message asks for the backup. Or all have moved but the new map did not reach
    // its place: then the one in the work directory fits them. Otherwise the store reads as
    // before, and the run either completed, changed nothing or failed at the truncation.
    if (Contains(Transcript(), "Restore your table bodies from backup.")) {
      harmful.push_back(failed.first);
      EXPECT_EQ(failed.second, kMasterBody);
      EXPECT_TRUE(after.map == before.map && !completed);
      EXPECT_TRUE(after.body.size() == before.body.size() || failed.first == FileStep::Commit);
    } else if (Contains(Transcript(), "Error Copying new map (101)")) {
      EXPECT_EQ(failed, std::pair(FileStep::Commit, kMasterMap));
      EXPECT_TRUE((StoreFiles{disk.Read(kNewMap), after.body}.Tables()) == before.Tables() && !completed);
    } else {
      EXPECT_TRUE(after.Tables() == before.Tables());
      EXPECT_EQ(completed, after.body.size() < before.body.size());
      EXPECT_TRUE(completed || after == before || failed.first == FileStep::Truncate);
    }
    EXPECT_EQ(real_files.List(sample::kMasterDir)->size(), 2U);
  }
  // Makes sure that the first group was in fact reached, by a failed write and by a failed commit.
  EXPECT_THAT(harmful, testing::IsSupersetOf({FileStep::Write, FileStep::Commit}));
}

TEST_F(TabPack, AnUnreadableBodyIsFoundBeforeAnyMoves) {
  InstallStoreOfManyPieces();
  // The failing read belongs to record 11, the last of the three large tables, and yet nothing has
  // moved: the bodies are read through before the first is written.
  files.Fail(FileStep::Read, ".BOD", IoError::Unreadable, 3);
  PackRegardless();
  EXPECT_THAT(Boxes(), ElementsAre("TMD: Move_Bod: BlockRead Error. (record 11)"));
  EXPECT_TRUE(StoreFiles::Of(disk) == before);
}

// A request to stop is never withdrawn, so the run has a process of its own.
TEST_F(TabPack, ARequestToStopWaitsUntilTheFilesAgree) {
  // EXPECT_EXIT runs this in a child process, so the hook stays out of the parent, while the files
  // remain for the checks. _Exit makes the result of Run the child's status without running exit
  // handlers.
  const auto stopped_at = [&](FileStep when, const std::string& file) {
    files.before = [&](FileStep step, std::string_view path) {
      if (step == when && path == file) RequestStop(SIGTERM);
      return Io<>();
    };
    std::_Exit(Run("YM", CompressTables));
  };
  InstallStoreOfManyPieces();

  // While the map is being synced no body has moved yet, so the stop leaves the store untouched.
  EXPECT_EXIT(stopped_at(FileStep::Sync, kMasterMap), testing::ExitedWithCode(128 + SIGTERM), "");
  EXPECT_TRUE(StoreFiles::Of(disk) == before);

  // Once bodies are being written the run has to finish first: the tables read as before, and the
  // file is shorter by GONE's ten bytes.
  EXPECT_EXIT(stopped_at(FileStep::Write, kMasterBody), testing::ExitedWithCode(128 + SIGTERM), "");
  EXPECT_TRUE(StoreFiles::Of(disk).Tables() == before.Tables());
  EXPECT_EQ(disk.Read(kMasterBody).size(), before.body.size() - 10);
}

TEST_F(TabPack, PacksTheBidsTablesWithTheWorkDirectoryOnAnotherDrive) {
  disk.Write(R"(A:\WORK\NEWMAP)", "left by an earlier run");
  // With TMP on drive A the new map has to cross drives to reach its place, and an old NEWMAP is
  // already there.
  disk.Configure(R"(TMP=A:\WORK\)");
  SmallStore().Write(disk, sample::kBidStore);
  Run("YB\r", CompressTables);
  EXPECT_THAT(disk.Read(sample::kBidBody), EndsWith("\0aaaabbcccd"s));
  EXPECT_EQ(StoreFiles::Of(disk, sample::kBidStore).Tables(), before.Tables());
  EXPECT_TRUE(StoreFiles::Of(disk) == before);
  EXPECT_THAT(Transcript(),
              HasSubstr("      - Compressing Bid-specific Tables for Bid 42, Lakeside Middle School -"));
}

TEST_F(TabPack, LeavesAtEachQuestionAndNeverPacksTheMasterForTheBid) {
  for (const std::string& keys : {"n"s, kEnter, kEscape, "y" + kEscape, "\4" + kEscape}) {
    EXPECT_EQ(Run(keys, CompressTables), 0);
    EXPECT_EQ(Row(11), Blanks(19) + "Returning to Main Menu.  Please wait...");
  }
  // None of the 64 categories is flagged, so there is none for the bid, and going on must not fall
  // back to the master tables.
  sample::WriteCategories(disk, std::vector<CategoryEntry>(64, {"Pipe"}));
  Run("YB " + kCtrlA, CompressTables);
  EXPECT_EQ(Boxes().front(), "TMD: SpecificIC couldn't find a bid specific item category.");
  EXPECT_TRUE(StoreFiles::Of(disk) == before);
}

TEST_F(TabPack, TheDebugReportGoesWhereItIsAskedTo) {
  // STAYS is at 512 with nothing to close before it. MOVES goes from 520 to 515, over GONE's five
  // bytes, which gives 5 bytes recovered and 3 + 1 in use.
  StoreBuilder store;
  store.AddTable(0, {.id = "STAYS", .body = "aaa"});
  store.AddDeleted(0, {.id = "GONE", .body = "xxxxx"});
  store.AddTable(0, {.id = "MOVES", .body = "b"});
  Install(store);
  Run("\4Fq:x\r1c:\\xb\\d.txt\rM\r", CompressTables);
  EXPECT_THAT(Transcript(), HasSubstr("Error in opening file: Ioresult = 152"));
  EXPECT_EQ(disk.Read(R"(C:\XB\D.TXT)"),
            "\rTable body stays in place,  new rec_loc = 2\rMoving table body,  new rec_loc = 3"
            "\r\rBytes recovered:5\r\nBytes in use (not including header):4\r\n");
  EXPECT_THAT(Transcript(), AllOf(HasSubstr("( 0 ) .\nTable body stays in place,  new rec_loc = 2.\n"
                                            "Moving table body,  new rec_loc = 3"),
                                  HasSubstr("Bytes recovered: 5\nBytes in use (not including header): 4")));

  Install(store);
  Run(Extended(Scan::Left) + "SM\r", CompressTables);
  EXPECT_THAT(Transcript(), AllOf(HasSubstr("= 2\nMoving table body,  new rec_loc = 3"),
                                  HasSubstr("Bytes recovered: 5\nBytes in use (not including header): 4")));

  Install(store);
  // The printer of the report fails and ends the run with 160, but the tables must still read the
  // same.
  printer.jams = 1000;
  EXPECT_EQ(Run("\4PM ", CompressTables), 160);
  EXPECT_EQ(StoreFiles::Of(disk).Tables(), before.Tables());
}

TEST(TabPackOnATerminal, PacksTheSample) {
  const TempInstallation disk(sample::WriteSample);
  const StoreFiles before = StoreFiles::Of(disk);
  TerminalRun run(Launch::Of(disk, "tabpack"), {.rows = 24});
  run.Answer("Have you backed up your tables (Y / N) ?", "y");
  run.Answer("Bid-specific tables for Bid 42, Lakeside Middle School", "m");
  run.WaitFor("Press <cr> to return to Main Menu ...");
  EXPECT_EQ(run.Row(4), Blanks(19) + "- Compressing Master Tables -");
  run.Send("\r");
  EXPECT_EQ(run.WaitForExit().exit_code, 0);
  EXPECT_EQ(StoreFiles::Of(disk).Tables(), before.Tables());
  // The sample has something to remove, so the file has to become smaller.
  EXPECT_LT(disk.Read(kMasterBody).size(), before.body.size());
}

}  // namespace
}  // namespace kv::test
