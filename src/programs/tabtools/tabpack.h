// TABPACK, the table body compressor.
#pragma once

#include "screen/services.h"

namespace kv::tabtools {

void CompressTables(Services& s);

}  // namespace kv::tabtools
