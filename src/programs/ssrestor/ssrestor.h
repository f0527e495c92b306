// SSRESTOR, which restores the master spreadsheet and copies the release disk's samples.
#pragma once

#include "screen/services.h"

namespace kv {

extern const ProgramMain SSRestoreMain;

}  // namespace kv
