// The map that TABPACK builds: the live records of the old one, numbered in the order of the walk.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "programs/tabtools/map_walk.h"
#include "tablestore/map_records.h"

namespace kv::tabtools {

class NewMap {
 public:
  // Where the walk met a record. That alone decides how it is linked, whatever the record says of itself.
  enum class Chain { Category, Set };

  explicit NewMap(const ReservedRecs& old);

  // Appends the record that the walk has just delivered, and gives its new number.
  int PutNewRec(const mtab_info& mtab, const WalkState& walk, Chain chain);

  // Records are named by their new numbers.
  const mtab_info& operator[](int rec_loc) const { return records_.at(Index(rec_loc)); }
  int OldNumber(int rec_loc) const { return old_numbers_.at(Index(rec_loc)); }
  void PlaceBody(int rec_loc, int position) { Change(rec_loc).Set(mtab_info::file_pos, position); }

  const ReservedRecs& Reserved() const { return reserved_; }
  std::span<const mtab_info> Records() const { return records_; }

 private:
  static int Index(int rec_loc) { return rec_loc - mtab_info::kFirstNumber; }
  mtab_info& Change(int rec_loc) { return records_.at(Index(rec_loc)); }

  ReservedRecs reserved_;
  std::vector<mtab_info> records_;
  std::vector<int> old_numbers_;
  std::array<int, kMostCategories> last_of_category_{};
};

}  // namespace kv::tabtools
