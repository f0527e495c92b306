// The map that TABPACK builds: the live records of the old one, numbered in the order of the walk.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "programs/tabtools/map_walk.h"
#include "tablestore/map_file.h"
#include "tablestore/map_records.h"

namespace kv::tabtools {

// The records are put and linked here. They go to the file as the scan goes, so that it holds the map as far
// as the scan has got; once the bodies are placed, the map is saved whole, with its reserved records.
class NewMap {
 public:
  // Where the walk met a record. That alone decides how it is linked, whatever the record says of itself.
  enum class Chain { Category, Set };

  NewMap(const ReservedRecs& old, MapHandle& file);

  // Appends the record that the walk has just delivered, and gives its new number.
  int PutNewRec(const mtab_info& mtab, const WalkState& walk, Chain chain);

  // WriteSoFar puts the records that are new or changed since the last time into the file, and Flush hands
  // them on to the disk too. Every failure has been reported when they return.
  bool WriteSoFar();
  [[nodiscard]] bool Flush() { return WriteSoFar() && file_.Flush(); }

  // Records are named by their new numbers.
  const mtab_info& operator[](int rec_loc) const { return records_.at(Index(rec_loc)); }
  int OldNumber(int rec_loc) const { return old_numbers_.at(Index(rec_loc)); }

  // The new positions reach the file with the whole map.
  void PlaceBody(int rec_loc, int position) {
    records_.at(Index(rec_loc)).Set(mtab_info::file_pos, position);
  }

  const ReservedRecs& Reserved() const { return reserved_; }
  std::span<const mtab_info> Records() const { return records_; }

 private:
  static int Index(int rec_loc) { return rec_loc - mtab_info::kFirstNumber; }
  mtab_info& Change(int rec_loc);

  MapHandle& file_;
  ReservedRecs reserved_;
  std::vector<mtab_info> records_;
  std::vector<int> old_numbers_;
  std::array<int, kMostCategories> last_of_category_{};
  int written_ = 0;                 // records_ up to here are in the file
  std::vector<int> changed_since_;  // of those, the ones that a link has changed since
};

}  // namespace kv::tabtools
