// The part of the merge sort that works in memory.
#pragma once

#include <optional>
#include <vector>

#include "programs/tabtools/sort_item.h"

namespace kv::tabtools {

class SortBuffer {
 public:
  explicit SortBuffer(std::size_t maxitems) : maxitems_(maxitems) {}

  bool RoomInMemory() const { return items_.size() < maxitems_; }
  void IntoSort(const SortItem& item) { items_.push_back(item); }
  void ClearMemory() { items_.clear(); }

  void SortMemory();

  void RewindMemory() { index_ = 0; }
  std::optional<SortItem> NextInMemory();

 private:
  std::size_t maxitems_;
  std::vector<SortItem> items_;
  std::size_t index_ = 0;
};

}  // namespace kv::tabtools
