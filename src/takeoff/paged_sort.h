// Sorting records that may not all fit in memory.
#pragma once

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "takeoff/sort_pages.h"

namespace kv {

// What the input and output procedures of SortRun are handed.
template <class Item>
class PagedSort {
  static_assert(std::is_trivially_copyable_v<Item>);

 public:
  PagedSort(FileSystem& files, std::int64_t largest_block) : pages_(files, largest_block, sizeof(Item)) {}

  void SortPut(const Item& item) { std::memcpy(pages_.Append(), &item, sizeof item); }

  // The larger part of each range waits, which keeps the stack to the logarithm of the count.
  template <class Less>
  void QuickSort(Less less) {
    std::vector<Range> waiting{{0, pages_.Count() - 1}};
    while (!waiting.empty()) {
      Range range = waiting.back();
      waiting.pop_back();
      while (range.Span() > 0) {
        auto [smaller, larger] = Partition(range, less);
        if (smaller.Span() >= larger.Span()) std::swap(smaller, larger);
        if (larger.Span() > 0) waiting.push_back(larger);
        range = smaller;
      }
    }
  }

  bool SortEnd() const { return handed_back_ == pages_.Count(); }
  Item SortGet() { return At(handed_back_++, {pages_.Count() - 1, pages_.Count() - 1}); }

 private:
  struct Range {
    int Span() const { return last - first; }

    int first;
    int last;
  };

  Item At(int number, SortPages::Keep keep) {
    Item item;
    std::memcpy(&item, pages_.ToRead(number, keep), sizeof item);
    return item;
  }

  // Whole records at a time, through a buffer, as a byte-wise swap is several times slower.
  void Exchange(int i, int j) {
    char* const one = pages_.ToChange(i, {j, j});
    char* const other = pages_.ToChange(j, {i, i});
    Item held;
    std::memcpy(&held, one, sizeof held);
    std::memcpy(one, other, sizeof held);
    std::memcpy(other, &held, sizeof held);
  }

  // Gives the ranges below and above the middle record's value.
  template <class Less>
  std::pair<Range, Range> Partition(Range range, Less less) {
    const int middle = range.first + range.Span() / 2;
    const Item pivot = At(middle, {range.first, range.last});
    auto [i, j] = range;
    while (i <= j) {
      while (less(At(i, {j, middle}), pivot)) ++i;
      while (less(pivot, At(j, {i, middle}))) --j;
      if (i < j) Exchange(i, j);
      if (i <= j) ++i, --j;
    }
    return {{range.first, j}, {i, range.last}};
  }

  SortPages pages_;
  int handed_back_ = 0;
};

// `input` hands over the records with SortPut, and `output` takes them back in order with SortGet until
// SortEnd. Equal records come in no particular order. A failure unwinds whichever step it happens in.
template <class Item, class Input, class Less, class Output>
[[nodiscard]] SortResult SortRun(FileSystem& files, std::int64_t largest_block, Input input, Less less,
                                 Output output) try {
  PagedSort<Item> sort(files, largest_block);
  input(sort);
  sort.QuickSort(less);
  output(sort);
  return SortResult::Sorted;
} catch (const SortFailure& failure) {
  return failure.result;
}

}  // namespace kv
