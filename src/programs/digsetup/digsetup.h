// DIGSETUP, with which the digitizer is set up and tried.
#pragma once

#include "screen/services.h"

namespace kv {

void DigSetupMain(Services& s);

}  // namespace kv
