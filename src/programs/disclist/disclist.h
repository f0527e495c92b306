// DISCLIST, which prints the discount groups that occur in the current bid.
#pragma once

#include "screen/services.h"

namespace kv {

void DiscountListMain(Services& s);

}  // namespace kv
