/*
 * Sorts numbers with very little memory to see when PagedSort moves to a work file, what it
 * reports when a file step fails, and that the file is gone afterwards. The Sorting fixture feeds
 * the input and collects the output through the two callbacks of SortRun. A separate test fills a
 * HashDict beyond its limit.
 */
#include <algorithm>
#include <random>

#include "takeoff/hash_dict.h"
#include "takeoff/paged_sort.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

const std::string kWorkFile = R"(C:\SOWRK.$$$)";

// Three pages of 32 numbers.
constexpr int kSmallMemory = 2400;

struct Sorting : RigTest {
  SortResult Sort(const std::vector<int>& numbers, int memory) {
    sorted.clear();
    const auto input = [&](PagedSort<int>& sort) {
      for (const int number : numbers) sort.SortPut(number);
      // Looked up after the last SortPut and before any output, since the file no longer exists
      // once SortRun returns.
      spilled = disk.Exists(kWorkFile);
    };
    return SortRun<int>(files, memory, input, std::less(), [&](PagedSort<int>& sort) {
      while (!sort.SortEnd()) sorted.push_back(sort.SortGet());
    });
  }

  static std::vector<int> Numbers(int count) {
    // The default seed gives the same numbers on each run. With 500 possible values, the longer
    // lists also contain duplicates.
    std::minstd_rand random;
    std::vector<int> numbers;
    while (std::ssize(numbers) < count) numbers.push_back(static_cast<int>(random() % 500));
    return numbers;
  }

  std::vector<int> sorted;
  bool spilled = false;
};

TEST_F(Sorting, UsesAWorkFileOnlyForWhatOutgrowsItsPages) {
  // 96 numbers fill the three pages exactly, and the 97th is the first to need the file.
  for (const int count : {0, 1, 2, 96, 97, 128, 3000}) {
    std::vector<int> numbers = Numbers(count);
    EXPECT_EQ(Sort(numbers, kSmallMemory), SortResult::Sorted);
    std::ranges::sort(numbers);
    EXPECT_EQ(sorted, numbers) << count;
    EXPECT_EQ(spilled, count > 96) << count;
    EXPECT_FALSE(disk.Exists(kWorkFile));
  }
}

TEST_F(Sorting, ReportsFailuresAndLeavesNoWorkFile) {
  for (auto [step, after, code] : {std::tuple{FileStep::Open, 0, 12},
                                   {FileStep::Write, 0, 10},
                                   {FileStep::Write, 50, 10},
                                   {FileStep::Read, 5, 11}}) {
    // Clears the hook, so that this round meets just the failure set below.
    files.before = [](FileStep, std::string_view) { return Io<>(); };
    files.Fail(step, "SOWRK.$$$", IoError::DiskFull, after);
    EXPECT_EQ(static_cast<int>(Sort(Numbers(1000), kSmallMemory)), code);
    EXPECT_FALSE(disk.Exists(kWorkFile));
  }
  // Too little memory is refused even for a single number.
  EXPECT_EQ(Sort({1}, 2391), SortResult::NoMemory);
  // An item type that is too small has to be refused before either callback runs.
  const auto never = [](PagedSort<char>&) { ADD_FAILURE(); };
  EXPECT_EQ(SortRun<char>(files, kSmallMemory, never, std::less(), never), SortResult::ItemTooSmall);
}

TEST(HashDict, IgnoresCaseAndIsFullBeyond8000Texts) {
  Rig().Run("", [](Services& s) {
    EXPECT_EQ(HashDict::DictInit(s.memory, 100).Error(), DictStatus::BadSize);
    HashDict dict = *HashDict::DictInit(s.memory);
    // "\x82" is an accented e in the DOS character set and counts as a plain E, which makes "CAFE"
    // a duplicate.
    EXPECT_EQ(dict.DictAdd("caf\x82"), DictStatus::Ok);
    EXPECT_EQ(dict.DictAdd("CAFE"), DictStatus::Duplicate);
    // With the text above, count 8000 makes the 8000th entry. Later calls answer Full, yet the
    // texts up to 8191 are still found below: Full is a warning at first, and the dictionary stops
    // taking texts only after 8191.
    for (int count = 2; count <= 8200; ++count)
      ASSERT_EQ(dict.DictAdd(Concat('a', count)), count <= 8000 ? DictStatus::Ok : DictStatus::Full);
    for (int count = 2; count <= 8200; ++count) ASSERT_EQ(dict.DictHas(Concat('A', count)), count < 8192);
  });
}

}  // namespace
}  // namespace kv::test
