// The walk over a map's chains that TABPACK and TABCHECK share.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error_reporter.h"
#include "programs/tabtools/sort_item.h"
#include "tablestore/map_file.h"

namespace kv::tabtools {

struct WalkState {
  int ic = 0;        // the category whose chain is being walked
  int cur = 0;       // the record delivered last
  int next = 0;      // of that chain, or of the empty chain
  int set_next = 0;  // of the set being walked
};

enum class WalkFault { None, Unreadable, MetTwice };

// Delivers no record twice, so it ends on any map. A step gives nothing at the end of its chains, and also at
// a fault, which it has then reported.
class MapWalk {
 public:
  // `before_read` is told of each record that GetMTab is about to read.
  MapWalk(MapHandle& map, ErrorReporter& errors, std::function<void(int rec_loc)> before_read = {});

  // The tables and set heads of the categories in turn.
  std::optional<mtab_info> GetMTab();

  void EnterSet(const mtab_info& head) { state_.set_next = head.Get(mtab_info::first); }
  std::optional<mtab_info> GetSetMtab();

  // Makes GetMTab go on with the free records. False when there are none.
  bool EnterEmptyChain();

  const WalkState& State() const { return state_; }

  // Why the last step gave nothing.
  WalkFault Fault() const { return fault_; }

  // For a live record, the one delivered last, that claims to be free.
  std::string EmptyFlagWarning() const;

 private:
  std::optional<mtab_info> Follow(int& link, std::string_view step);

  MapHandle& map_;
  ErrorReporter& errors_;
  std::function<void(int)> before_read_;
  WalkState state_;
  WalkFault fault_ = WalkFault::None;
  std::vector<bool> met_;
};

// Whether a free record was a table whose body is still in the file.
bool LeftABody(const mtab_info& free_record);

SortItem BodyItem(const mtab_info& table, int rec_loc);

}  // namespace kv::tabtools
