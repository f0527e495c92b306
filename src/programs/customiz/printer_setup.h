// The printer screen: switching printing off, the printer definitions, a test page, the graphics printer.
#pragma once

#include "screen/services.h"

namespace kv::customiz {

void PrinterSetup(Services& s);

}  // namespace kv::customiz
