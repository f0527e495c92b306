// What the merge sort orders: where one table's body lies in the body file.
#pragma once

#include <compare>
#include <cstdint>

namespace kv::tabtools {

struct SortItem {
  std::int32_t start = 0;
  std::int32_t end = 0;  // the last byte, so one less than `start` for a body of no bytes
  int rec_loc = 0;
  bool empty = false;
};

constexpr std::strong_ordering CompareItems(const SortItem& a, const SortItem& b) {
  return a.start != b.start ? a.start <=> b.start : a.end <=> b.end;
}

}  // namespace kv::tabtools
