#include "programs/tabtools/sort_buffer.h"

#include <utility>

namespace kv::tabtools {

// A Shell sort. The order in which it leaves equal items shows in TABCHECK's report, so it must not depend
// on a library's choice of algorithm.
void SortBuffer::SortMemory() {
  for (std::size_t gap = items_.size() / 2; gap > 0; gap /= 2)
    for (std::size_t i = gap; i < items_.size(); ++i)
      for (std::size_t j = i; j >= gap && CompareItems(items_[j - gap], items_[j]) > 0; j -= gap)
        std::swap(items_[j - gap], items_[j]);
}

std::optional<SortItem> SortBuffer::NextInMemory() {
  if (index_ >= items_.size()) return std::nullopt;
  return items_[index_++];
}

}  // namespace kv::tabtools
