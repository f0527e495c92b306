// TABCHECK, the table body integrity program.
#pragma once

#include "screen/services.h"

namespace kv::tabtools {

extern const ProgramMain CheckTables;

}  // namespace kv::tabtools
