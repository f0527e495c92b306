// Working out all that TABPACK will do, and refusing a map on which it would do harm. Nothing here writes to
// the map or the body file: only to the new map and the sort's runs, in the work directory.
#pragma once

#include <cstdint>
#include <vector>

#include "programs/tabtools/body_mover.h"
#include "programs/tabtools/merge_sort.h"
#include "programs/tabtools/new_map.h"
#include "programs/tabtools/pack_progress.h"
#include "screen/services.h"
#include "tablestore/tmd_error.h"

namespace kv::tabtools {

struct PackPlan {
  NewMap map;                     // with every body at its new position
  std::vector<BodyMove> moves{};  // one for each table, in the order of the body file
  std::int64_t bytes_in_use = 0;
  std::int64_t bytes_freed = 0;
  int tables_removed = 0;

  std::int64_t PackedSize() const { return BodyHeader::kSize + bytes_in_use; }
};

// Writes the new map, but for its reserved records, as it scans the old one. A damaged map ends the program,
// after a report that names the record, and leaves the new map as far as it got.
PackPlan PlanPacking(Services& s, MapHandle& old_map, MapHandle& new_map, std::int64_t body_size,
                     MergeSort& sort, PackProgress& progress);

// Ends the program with a report, while the tables are still as they were.
template <class... Pieces>
[[noreturn]] void Refuse(ErrorReporter& errors, const Pieces&... pieces) {
  TmdError(errors, pieces...);
  throw Halt{0};
}

}  // namespace kv::tabtools
