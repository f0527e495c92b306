// TABCHECK, the table body integrity program.
#pragma once

#include "screen/services.h"

namespace kv::tabtools {

void CheckTables(Services& s);

}  // namespace kv::tabtools
