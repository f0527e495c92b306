/*
 * Runs the external merge sort on a test disk and checks the order it returns, the temporary files
 * it leaves and the ways it gives up. The fixture's helper takes a sorter through its required
 * sequence: add, finish adding, begin reading, then read until nothing comes back. A reserve close
 * to 65520 leaves so little memory that four items already spill into files, so merging can be
 * tested with small inputs.
 */
#include "programs/tabtools/merge_sort.h"

#include <random>

#include "tests/support/rig.h"

namespace kv::test {
namespace {

using namespace std::string_literals;
using sample::kTmpDir;
using tabtools::MergeSort;
using tabtools::SortItem;

// Of the 65520 bytes that a sort may use, this leaves room for three items.
constexpr int kReserveForThree = 65520 - 5 * 11;

using Fields = std::tuple<int, int, int, bool>;

struct MergeSortTest : RigTest {
  // Items are collected in the last loop, so a sort that ends the program before reading returns
  // an empty list.
  std::vector<Fields> Sort(const std::vector<SortItem>& items, int reserve, std::string_view keys = "") {
    std::vector<Fields> sorted;
    exit_code = Run(keys, [&](Services& s) {
      MergeSort sort(s, directory, reserve);
      for (const SortItem& item : items) sort.AddRec(item);
      sort.DoneAdding();
      sort.BeginReading();
      while (const auto item = sort.GetRec())
        sorted.emplace_back(item->start, item->end, item->rec_loc, item->empty);
    });
    return sorted;
  }

  std::string directory = kTmpDir;
  int exit_code = 0;
};

TEST_F(MergeSortTest, GivesEveryItemBackInOrderThroughFourWayMerges) {
  std::mt19937 random(1);
  // Three items stay in memory and make no file. Thirteen make five runs; merging four of them,
  // then the remaining two, adds two files and gives 7. Two hundred make 67 runs and 22 merges, 89
  // files.
  for (const auto& [count, runs] : {std::pair{0, 0}, {3, 0}, {4, 3}, {12, 5}, {13, 7}, {24, 11}, {200, 89}}) {
    std::vector<SortItem> items;
    std::vector<Fields> expected;
    for (int n = 0; n < count; ++n) {
      // Nine starts and five ends allow 45 different keys, so 200 items must share some. The
      // number n tells equal keys apart when the permutation is checked.
      items.push_back({static_cast<int>(random() % 9) * 100'000 - 300'000, static_cast<int>(random() % 5) - 2,
                       n, n % 2 == 0});
      expected.emplace_back(items.back().start, items.back().end, n, n % 2 == 0);
    }
    const std::vector<Fields> sorted = Sort(items, kReserveForThree);
    const auto key = [](const Fields& item) { return std::pair{std::get<0>(item), std::get<1>(item)}; };
    EXPECT_TRUE(std::ranges::is_sorted(sorted, {}, key)) << count;
    EXPECT_TRUE(std::ranges::is_permutation(sorted, expected)) << count;
    EXPECT_EQ(std::ssize(*real_files.List(kTmpDir)), runs) << count;
  }
}

TEST_F(MergeSortTest, WritesRunsOfElevenByteRecords) {
  Sort({{9, 9, 2, false}, {8, 8, 3, false}, {7, 7, 4, false}, {0x10203, -1, 0x102, true}}, kReserveForThree);
  // Low byte first: four bytes of start, four of end, two for 0x102 and one for the flag. The s
  // suffix keeps the zero byte from ending the string.
  EXPECT_EQ(disk.Read(kTmpDir + "TMP2"), "\3\2\1\0\xFF\xFF\xFF\xFF\2\1\1"s);
  // 0x10203 sorts after 7, 8 and 9, so merging comes down to joining the two runs.
  EXPECT_EQ(disk.Read(kTmpDir + "TMP3"), disk.Read(kTmpDir + "TMP1") + disk.Read(kTmpDir + "TMP2"));
  EXPECT_THAT(Transcript(), HasSubstr("Merging files 1 - 2 to 3"));
}

TEST_F(MergeSortTest, SizesItsBufferByTheFreeMemory) {
  disk.SetToggle(Toggle::DebugTrace, true);
  Sort({}, 5000);
  // (65520 - 5000) / 11 gives 5501 records; the 5499 reported is two fewer, and 5499 * 11 = 60489.
  EXPECT_THAT(Transcript(),
              HasSubstr("Usortm1: maxitems = 5499 recsize (bytes) = 11 buffsize = 60489 bytes"));
  // The block is smaller than the reserve, yet one item at a time still sorts all three.
  machine.largest_block = 4000;
  EXPECT_EQ(Sort(std::vector<SortItem>(3), 5000).size(), 3U);
  EXPECT_THAT(Transcript(), HasSubstr("maxitems = 1 "));
}

TEST_F(MergeSortTest, EndsTheProgramWhenItCannotGoOn) {
  const std::vector<SortItem> four(4);
  EXPECT_EQ(Sort(std::vector<SortItem>(32767), 5000).size(), 32767U);
  EXPECT_THAT(Sort(std::vector<SortItem>(32768), 5000, " "), ElementsAre());
  EXPECT_EQ(Row(22), "Too many records in Mergesort");

  // Four records of 11 bytes need 44, so 43 is one byte short.
  files.free_space = 43;
  EXPECT_THAT(Sort(four, kReserveForThree, " "), ElementsAre());
  EXPECT_THAT(Boxes(), ElementsAre("MSRT3:Check4Room: Not Enough room."));

  files.free_space = 44;
  files.Fail(FileStep::Open, "TMP3");
  EXPECT_THAT(Sort(four, kReserveForThree, " "), ElementsAre());
  EXPECT_EQ(Row(22), "USort: Unable to open temporary file.");

  files.Fail(FileStep::Write, "TMP3");
  EXPECT_THAT(Sort(four, kReserveForThree), ElementsAre());
  EXPECT_EQ(exit_code, 101);
}

TEST_F(MergeSortTest, MeasuresTheRoomOnTheWorkDirectorysDrive) {
  const std::vector<SortItem> four(4);
  disk.MakeDirectory(R"(A:\WORK)");
  directory = R"(A:\WORK\)";
  files.free_space = 43;
  // The shortage now applies to C: alone, which a sort working on A: must not notice.
  files.free_space_on = "C:";
  EXPECT_EQ(Sort(four, kReserveForThree).size(), 4U);
  files.free_space_on = "A:";
  EXPECT_THAT(Sort(four, kReserveForThree, " "), ElementsAre());
  EXPECT_THAT(Boxes(), ElementsAre("MSRT3:Check4Room: Not Enough room."));
}

}  // namespace
}  // namespace kv::test
