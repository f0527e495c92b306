// The sample's table store.
#pragma once

#include "sample/installation.h"

namespace kv::sample {

// The categories, the templates, and the master's and the bid's tables. Both stores have sets, and deleted
// tables between live ones. The fittings' row labels are the contractor's own.
void WriteTables(const Installation& installation);

}  // namespace kv::sample
