/*
 * Works on a map at the level of single records: finds a place on a chain, searches for records,
 * and rebuilds the chains. A chain is a row of record numbers joined by next_rec and ended by 0.
 * Finding and searching only read. Rebuilding has two stages: SortIntoLists reads the records and
 * may refuse one, and WriteLists then stores links, heads and counts, so a refusal comes before
 * the first write.
 */
#include "programs/tabtools/raw_map.h"

#include <algorithm>
#include <array>
#include <set>

#include "kit/strings.h"

namespace kv::tabtools {
namespace {

mtab_info TableRec(RawMap& map, int n) { return map.Read(n).As<mtab_info>(); }

// Records are numbered from 0, hence the minus one. Chain heads are 16-bit fields, so a file of
// 40000 records still gives 32767.
std::int64_t LastInFile(const RawMap& map) { return std::min<std::int64_t>(map.Count() - 1, INT16_MAX); }

// A set head points two ways, along its chain and to its first element. `first` is looked at for
// set heads alone, since other records hold template data instead.
bool Matches(const mtab_info& record, Search search, std::int64_t value) {
  if (search == Search::InCategory) return record.Get(mtab_info::itm_c) == value;
  return record.Get(mtab_info::next_rec) == value ||
         (record.Get(mtab_info::set_head) && record.Get(mtab_info::first) == value);
}

// The numbers of the records that belong on one chain.
using List = std::vector<int>;

struct Lists {
  std::array<List, kMostCategories> categories;
  List empty;
  std::vector<std::string> account;
};

// Gives the entry's place counted from 1, which the account prints.
std::size_t AppendToList(int n, List& list) {
  list.push_back(n);
  return list.size();
}

// The order of the tests matters: an element stays unlinked even if it is flagged empty as well,
// and an empty record's category is never looked at. Record numbers go into each list in ascending
// order.
Result<Lists> SortIntoLists(RawMap& map, int last) {
  Lists lists;
  for (int n = mtab_info::kFirstNumber; n <= last; ++n) {
    const mtab_info record = TableRec(map, n);
    const int ic = record.Get(mtab_info::itm_c);
    std::string& line = lists.account.emplace_back(Concat("Record #", n));
    if (record.Get(mtab_info::element))
      line += " is a set element & wasn't linked.";
    else if (record.Get(mtab_info::empty))
      line += Concat(" is the ", AppendToList(n, lists.empty), " entry in Empty List.");
    else if (ic < kMostCategories)
      line += Concat(record.Get(mtab_info::set_head) ? " is a set head & the " : " is the ",
                     AppendToList(n, lists.categories[ic]), " entry for category ", ic);
    else
      return Failure{Concat(line, " has category ", ic, ", which is out of range.")};
  }
  return lists;
}

// Gives the chain's first record, 0 for none.
int Link(RawMap& map, const List& list) {
  // Works from the back, so that the number of the following record is known when a link is
  // written. For the list 4, 7, 9, record 9 gets 0, 7 gets 9, 4 gets 7, and 4 is returned as the
  // head.
  int next = 0;
  for (auto n = list.rbegin(); n != list.rend(); next = *n++) {
    mtab_info record = TableRec(map, *n);
    record.Set(mtab_info::next_rec, next);
    map.Write(*n, record);
  }
  return next;
}

// Both reserved records are read first and changed field by field, so fields not set here, such as
// Serial, keep their values. Records above `last` are not touched, and no link written here leads
// to them.
void WriteLists(RawMap& map, const Lists& lists, int last) {
  auto header = map.Read(MapHeader::kNumber).As<MapHeader>();
  auto control = map.Read(MapControl::kNumber).As<MapControl>();
  header.Set(MapHeader::mr_size, MapRecord::kSize);
  header.Set(MapHeader::mti_size, mtab_info::kUsedSize);
  header.Set(MapHeader::Num_recs, last);
  control.Set(MapControl::Empty, Link(map, lists.empty));
  for (int ic = 0; ic < kMostCategories; ++ic) {
    header.Set(MapHeader::cat_head[ic], Link(map, lists.categories[ic]));
    // Set heads are counted here but their elements are not, as SortIntoLists leaves those out.
    control.Set(MapControl::cat_count[ic], std::ssize(lists.categories[ic]));
  }
  map.Write(MapHeader::kNumber, header);
  map.Write(MapControl::kNumber, control);
  Checked(map.Commit());
}

// The walk ends at the n-th link, so it goes round a circle as often as that takes. Every link is read, the
// n-th too, so one that leads out of the file ends the run wherever it stands.
Result<int> NthOnChain(RawMap& map, int first, std::int64_t n) {
  // `n` must be at least 1, or a circle would never end the walk. On the chain 5, 8, 5 and so on,
  // the third link is record 5 again.
  std::int64_t links = 0;
  for (int r = first; r != 0;) {
    const mtab_info record = TableRec(map, r);
    if (++links == n) return r;
    r = record.Get(mtab_info::next_rec);
  }
  return Failure{Concat("Ran out of links at link #", std::max<std::int64_t>(links, 1))};
}

}  // namespace

Result<int> FindOnChain(RawMap& map, int first, ChainTarget target) {
  if (!target.by_number) return NthOnChain(map, first, target.n);
  // Holds the records passed so far. If 5 leads to 8 and 8 back to 5, a search for 9 fails with
  // "link #2 leads back to record #5". The wanted record itself is returned without being read.
  std::set<int> met;
  for (int n = first; n != 0; n = TableRec(map, n).Get(mtab_info::next_rec)) {
    if (!met.insert(n).second)
      return Failure{Concat("Circular chain: link #", met.size(), " leads back to record #", n)};
    if (target.n == n) return n;
  }
  return Failure{Concat("Ran out of links at link #", std::max<std::size_t>(met.size(), 1))};
}

std::vector<std::string> SearchMap(RawMap& map, Search search, std::int64_t value) {
  const auto header = map.Read(MapHeader::kNumber).As<MapHeader>();
  // The header's count may be damaged, so the end of the file limits it too.
  const std::int64_t last = std::min<std::int64_t>(header.Get(MapHeader::Num_recs), LastInFile(map));
  std::vector<std::string> lines;
  for (int n = mtab_info::kFirstNumber; n <= last; ++n)
    if (Matches(TableRec(map, n), search, value)) lines.push_back(Concat("found at ", n));
  for (int ic = 0; ic < kMostCategories; ++ic)
    if (header.Get(MapHeader::cat_head[ic]) == value) lines.push_back(Concat("List head for cat= ", ic));
  return lines;
}

Result<std::vector<std::string>> RelinkMap(RawMap& map, std::int64_t last) {
  // Records 0 and 1 are the reserved ones in every map, so its count of records never falls below 2.
  if (last < mtab_info::kFirstNumber)
    return Failure{Concat("Cannot fix ", last, " records: a map's last record is #", mtab_info::kFirstNumber,
                          " at least.")};
  if (last > LastInFile(map))
    return Failure{Concat("Cannot fix ", last, " records: the file's last is #", LastInFile(map), '.')};
  // The cast loses nothing, as `last` now lies between kFirstNumber and INT16_MAX.
  Result<Lists> lists = SortIntoLists(map, static_cast<int>(last));
  if (!lists) return lists.Error();
  WriteLists(map, *lists, static_cast<int>(last));

  // Only the account is moved out; the totals below still need the lists.
  std::vector<std::string> account = std::move(lists->account);
  for (int ic = 0; ic < kMostCategories; ++ic)
    account.push_back(Concat("There are ", lists->categories[ic].size(), " entries for ", " category ", ic));
  account.emplace_back();
  account.push_back(Concat("There are ", lists->empty.size(), " empty records."));
  return account;
}

}  // namespace kv::tabtools
