// The listing of how many of each assembly the bid uses, for each first dimension.
#pragma once

#include "screen/services.h"

namespace kv::asmlist {

void CountAsm(Services& s);

}  // namespace kv::asmlist
