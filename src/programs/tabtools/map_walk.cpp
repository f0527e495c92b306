/*
 * Steps through a map's linked records: GetMTab takes the chains of the categories in turn,
 * GetSetMtab the elements of the set entered last, and both hand their link to Follow. Follow
 * reads the record, marks it in a table that all the chains share, and moves the link on. A record
 * reached from two chains is therefore a fault, just as a loop is.
 */
#include "programs/tabtools/map_walk.h"

#include <algorithm>
#include <utility>

#include "tablestore/tmd_error.h"

namespace kv::tabtools {

// The marks are indexed by record number, and 0 means no link, so a map of 5 records needs 6 of
// them. A negative count is taken as none.
MapWalk::MapWalk(MapHandle& map, ErrorReporter& errors, std::function<void(int)> before_read)
    : map_(map),
      errors_(errors),
      before_read_(std::move(before_read)),
      state_{.next = map.reserved_recs().header.Get(MapHeader::cat_head[0])},
      met_(std::max(map.Num_recs(), 0) + 1) {}

std::optional<mtab_info> MapWalk::GetMTab() {
  // Empty categories are skipped. The index stays at the last category once that is reached, so an
  // empty chain entered after the full walk ends without going back to any category.
  while (state_.next == 0 && state_.ic < kMostCategories - 1)
    state_.next = map_.reserved_recs().header.Get(MapHeader::cat_head[++state_.ic]);
  if (state_.next != 0 && before_read_) before_read_(state_.next);
  return Follow(state_.next, "GetMTab");
}

std::optional<mtab_info> MapWalk::GetSetMtab() { return Follow(state_.set_next, "GetSetMtab"); }

bool MapWalk::EnterEmptyChain() {
  state_.next = map_.reserved_recs().control.Get(MapControl::Empty);
  return state_.next != 0;
}

std::string MapWalk::EmptyFlagWarning() const {
  return Concat("Warning: record had empty flag: ", state_.cur, " ic= ", state_.ic);
}

// Reads the record that a link names, and moves the link on.
std::optional<mtab_info> MapWalk::Follow(int& link, std::string_view step) {
  fault_ = WalkFault::None;
  if (link == 0) return std::nullopt;

  const std::optional<mtab_info> record = map_.MapGet(link);
  if (!record) {
    fault_ = WalkFault::Unreadable;
    TmdError(errors_, step, ": error in Map_Get");
    return std::nullopt;
  }
  if (met_.at(link)) {
    fault_ = WalkFault::MetTwice;
    TmdError(errors_, step, ": record ", link, " is reached twice: circular or crossed chain");
    return std::nullopt;
  }
  met_[link] = true;
  // The link moves on only here. After a fault it still names the same record, and a further step
  // meets that record again.
  state_.cur = std::exchange(link, record->Get(mtab_info::next_rec));
  return record;
}

bool LeftABody(const mtab_info& free_record) {
  return !free_record.Get(mtab_info::set_head) && free_record.Get(mtab_info::data_size) > 0;
}

SortItem BodyItem(const mtab_info& table, int rec_loc) {
  const int start = table.Get(mtab_info::file_pos);
  // The end is the last byte, not the one after it: start 100 and size 50 give 149. The sum is
  // taken in 64 bits because a damaged map could overflow 32.
  const std::int64_t end = std::int64_t{start} + table.Get(mtab_info::data_size) - 1;
  return {.start = start,
          .end = static_cast<std::int32_t>(std::clamp<std::int64_t>(end, INT32_MIN, INT32_MAX)),
          .rec_loc = rec_loc,
          .empty = table.Get(mtab_info::empty)};
}

}  // namespace kv::tabtools
