// The listing of the bid's assembly lines, in the take-off's order or sorted by ID and size.
#pragma once

#include "screen/services.h"

namespace kv::asmlist {

void ListIDs(Services& s);

}  // namespace kv::asmlist
