// DISCLIST, which prints the discount groups that occur in the current bid.
#pragma once

#include "screen/services.h"

namespace kv {

extern const ProgramMain DiscountListMain;

}  // namespace kv
