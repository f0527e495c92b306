// TABPACK, the table body compressor.
#pragma once

#include "screen/services.h"

namespace kv::tabtools {

extern const ProgramMain CompressTables;

}  // namespace kv::tabtools
