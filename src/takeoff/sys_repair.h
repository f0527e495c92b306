// The last resort for a take-off whose lines point beyond its system data.
#pragma once

#include "screen/services.h"
#include "takeoff/bid_file_set.h"

namespace kv {

// Corrects the system data file's count, offers to mend those lines and prints their numbers. Ends the
// program.
[[noreturn]] void SysRepair(Services& s, BidFileSet& bid);

}  // namespace kv
