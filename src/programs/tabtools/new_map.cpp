/*
 * Collects the records of a walk under new consecutive numbers and rebuilds the links between
 * them. PutNewRec appends a record and sets the link that leads to it, in the header, in a set
 * head or in an earlier record. WriteSoFar brings the file up to date, and Change notes which
 * records already written must be written again.
 */
#include "programs/tabtools/new_map.h"

#include <algorithm>

namespace kv::tabtools {

NewMap::NewMap(const ReservedRecs& old, MapHandle& file)
    : file_(file), reserved_(ReservedRecs::New(old.control.Get(MapControl::ProductCode))) {
  reserved_.control = old.control;
  reserved_.control.Set(MapControl::Empty, 0);
  // The count wraps round, so that no map is ever too old to be packed.
  reserved_.control.Set(MapControl::Serial,
                        static_cast<std::int16_t>(old.control.Get(MapControl::Serial) + 1));
  records_.reserve(std::max(old.header.Get(MapHeader::Num_recs), 0));
}

int NewMap::PutNewRec(const mtab_info& mtab, const WalkState& walk, Chain chain) {
  const int n = reserved_.header.Get(MapHeader::Num_recs) + 1;
  reserved_.header.Set(MapHeader::Num_recs, n);
  records_.push_back(mtab);
  // The old link is a number of the old map and would be wrong here. A later record sets it anew
  // if one follows.
  records_.back().Set(mtab_info::next_rec, 0);
  old_numbers_.push_back(walk.cur);

  int& last = last_of_category_.at(walk.ic);
  // If head 7 is followed by two elements, 7 gets 8 as its first and 8 gets 9 as its next. The
  // category's last record stays 7, so a table put as 10 is linked from the head and not from
  // element 9.
  if (chain == Chain::Set) {
    // A set's elements follow its head, which is the category's last record so far.
    Change(n - 1).Set(n - 1 == last ? mtab_info::first : mtab_info::next_rec, n);
    return n;
  }
  if (last == 0)
    reserved_.header.Set(MapHeader::cat_head[walk.ic], n);
  else
    Change(last).Set(mtab_info::next_rec, n);
  return last = n;
}

bool NewMap::WriteSoFar() {
  // On a failure the list and the count of written records still cover what is outstanding, so
  // another call tries it again.
  for (const int rec_loc : changed_since_)
    if (!file_.MapWrite(rec_loc, (*this)[rec_loc])) return false;
  changed_since_.clear();
  for (; written_ < std::ssize(records_); ++written_)
    if (!file_.MapWrite(mtab_info::kFirstNumber + written_, records_[written_])) return false;
  return true;
}

mtab_info& NewMap::Change(int rec_loc) {
  if (Index(rec_loc) < written_) changed_since_.push_back(rec_loc);
  return records_.at(Index(rec_loc));
}

}  // namespace kv::tabtools
