// What FILEEXAM looks at.
#pragma once

#include "takeoff/bid_directory.h"

namespace kv::recordtools {

// Room for a record of any of the five files. The fields of the record's own layout apply to it.
using ExamRecord = Record<BidDirRec::kSize>;

// Work in progress: two numbers that can be shown in place of an item's fields. They are never stored.
struct Wip {
  bool mode = false;
  int wip_qty = 0;
  int wip_date = 0;
};

}  // namespace kv::recordtools
