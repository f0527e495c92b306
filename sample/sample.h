// The sample installation: a plumbing and heating contractor at work on bid 42.
#pragma once

#include "sample/installation.h"

namespace kv::sample {

// The directories, the configuration, the system record and the printer definitions.
void WriteBase(const Installation& installation);

// The base, and the data of every program.
void WriteSample(const Installation& installation);

}  // namespace kv::sample
