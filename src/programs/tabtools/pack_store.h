// Carrying out TABPACK's plan on the map and the body file.
#pragma once

#include <memory>

#include "programs/tabtools/pack_plan.h"
#include "programs/tabtools/pack_progress.h"
#include "screen/services.h"
#include "tablestore/map_file.h"

namespace kv::tabtools {

struct PackFiles {
  MapHandle old_map;
  MapHandle new_map;  // NEWMAP, in the work directory
  std::unique_ptr<File> body{};
};

// From the first body moved until the map is replaced the two files disagree. So whatever can fail is tried
// before that, and a request to stop waits until after it. Any failure ends the program.
void PackStore(Services& s, PackFiles& files, const PackPlan& plan, PackProgress& progress);

}  // namespace kv::tabtools
