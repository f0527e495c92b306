// The sample's take-off, and what is needed to read it.
#pragma once

#include "sample/takeoff_builders.h"

namespace kv::sample {

// ITEMDATA.TXT and TOWIND.TXT.
void WriteTakeOffTexts(const Installation& installation);

// Those, the take-off of bid 42, its assembly library and the master library.
void WriteTakeOffSample(const Installation& installation);

}  // namespace kv::sample
