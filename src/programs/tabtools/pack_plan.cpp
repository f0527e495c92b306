#include "programs/tabtools/pack_plan.h"

#include <algorithm>

#include "programs/tabtools/map_walk.h"

namespace kv::tabtools {
namespace {

// What is wrong with a table's body, taken by itself. A body of no bytes may claim to be anywhere.
std::optional<std::string> BodyFault(const mtab_info& table, std::int64_t file_size) {
  const std::int64_t start = table.Get(mtab_info::file_pos);
  const int size = table.Get(mtab_info::data_size);
  if (table.Get(mtab_info::set_head)) return "mtab is a set head inside a set";
  if (size < 0) return Concat("its data_size is ", size);
  if (size == 0) return std::nullopt;
  if (start < BodyHeader::kSize)
    return Concat("its body starts at ", start, ", below byte ", BodyHeader::kSize);
  if (start + size > std::min<std::int64_t>(file_size, INT32_MAX))
    return "its body ends past the end of the file";
  return std::nullopt;
}

class Planner {
 public:
  Planner(Services& s, MapHandle& old_map, MapHandle& new_map, std::int64_t body_size, MergeSort& sort,
          PackProgress& progress)
      : s_(s),
        body_size_(body_size),
        sort_(sort),
        progress_(progress),
        walk_(old_map, s.errors),
        plan_{NewMap(old_map.reserved_recs(), new_map)} {}

  PackPlan Run() && {
    try {
      ScanTables();
      CountRemoved();
    } catch (...) {
      // A stop leaves the new map in the work directory as far as the scan got.
      plan_.map.WriteSoFar();
      throw;
    }
    // For the room checks of the last run and the merge to count. A sort in memory checks no room, and the
    // whole map is written once the bodies are placed.
    if (sort_.OnDisk()) FlushNewMap();
    sort_.DoneAdding();
    PlaceBodies();
    return std::move(plan_);
  }

 private:
  void ScanTables() {
    while (const std::optional<mtab_info> record = walk_.GetMTab()) {
      Keep(*record, NewMap::Chain::Category);
      if (record->Get(mtab_info::set_head)) ScanSet(*record);
    }
    if (walk_.Fault() != WalkFault::None) throw Halt{0};
  }

  void ScanSet(const mtab_info& head) {
    walk_.EnterSet(head);
    while (const std::optional<mtab_info> element = walk_.GetSetMtab()) Keep(*element, NewMap::Chain::Set);
    if (walk_.Fault() != WalkFault::None) throw Halt{0};
  }

  // A record is in the new map, and a table's body in the sort, before its flag is looked at. So the warning
  // follows the table's progress mark, on the same line; a set head has no mark.
  void Keep(const mtab_info& record, NewMap::Chain chain) {
    const int rec_loc = plan_.map.PutNewRec(record, walk_.State(), chain);
    if (chain == NewMap::Chain::Set || !record.Get(mtab_info::set_head)) AddBodyItem(record, rec_loc);
    if (record.Get(mtab_info::empty)) {
      s_.screen.S_WriteLn(walk_.EmptyFlagWarning());
      Refuse(s_.errors, "Unable to continue. Please contact Korvane International.");
    }
  }

  void AddBodyItem(const mtab_info& table, int rec_loc) {
    if (const std::optional<std::string> fault = BodyFault(table, body_size_)) RefuseTable(rec_loc, *fault);
    progress_.ShowProgress();
    plan_.bytes_in_use += table.Get(mtab_info::data_size);
    // The new map takes its room on the disk before each run, as it would with each record written at once.
    if (!sort_.RoomInMemory()) FlushNewMap();
    sort_.AddRec(BodyItem(table, rec_loc));
  }

  void FlushNewMap() {
    if (!plan_.map.Flush()) throw Halt{0};
  }

  // No table is lost where the empty chain breaks off, so that only ends the count.
  void CountRemoved() {
    if (!walk_.EnterEmptyChain()) return;
    s_.screen.StatusMessage("Still scanning ...");
    while (const std::optional<mtab_info> record = walk_.GetMTab()) {
      if (!LeftABody(*record)) continue;
      plan_.bytes_freed += record->Get(mtab_info::data_size);
      ++plan_.tables_removed;
    }
    if (walk_.Fault() == WalkFault::MetTwice) throw Halt{0};
    s_.screen.StatusMessage(" ");
  }

  void PlaceBodies() {
    int next_free = BodyHeader::kSize;
    std::optional<SortItem> previous;  // the last body that has any bytes
    sort_.BeginReading();
    while (const std::optional<SortItem> item = sort_.GetRec()) {
      const int size = plan_.map[item->rec_loc].Get(mtab_info::data_size);
      if (size > 0 && previous && item->start <= previous->end)
        RefuseTable(item->rec_loc,
                    Concat("its body overlaps that of record ", plan_.map.OldNumber(previous->rec_loc)));
      if (size > 0) previous = item;
      plan_.moves.push_back({.rec_loc = item->rec_loc, .from = item->start, .to = next_free, .size = size});
      plan_.map.PlaceBody(item->rec_loc, next_free);
      next_free += size;
    }
    if (plan_.moves.empty()) {
      progress_.BeginMoving();
      // After Ctrl-A the store is packed all the same: it has only its deleted tables' bodies to lose.
      const Point cursor = s_.screen.S_WhereXY();
      s_.errors.ErrorBox("There was no data sorted?!", Severity::Fatal);
      s_.screen.S_GotoXY(cursor);
    }
  }

  // The report gives the number by which TABDEBUG finds the record.
  [[noreturn]] void RefuseTable(int rec_loc, std::string_view fault) {
    Refuse(s_.errors, "Cannot compress record ", plan_.map.OldNumber(rec_loc), ": ", fault);
  }

  Services& s_;
  std::int64_t body_size_;
  MergeSort& sort_;
  PackProgress& progress_;
  MapWalk walk_;
  PackPlan plan_;
};

}  // namespace

PackPlan PlanPacking(Services& s, MapHandle& old_map, MapHandle& new_map, std::int64_t body_size,
                     MergeSort& sort, PackProgress& progress) {
  return Planner(s, old_map, new_map, body_size, sort, progress).Run();
}

}  // namespace kv::tabtools
