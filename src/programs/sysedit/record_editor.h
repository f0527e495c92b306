// SYSEDIT's three pages over the system record.
#pragma once

#include <optional>

#include "common/sys_info.h"
#include "screen/services.h"

namespace kv {

// Lets the user edit a copy of the record. Gives it back on Q, and nothing when the session is aborted.
// The price service and the printer menu write to the file on the way, whichever way the session ends.
std::optional<SysInfoRec> EditRecord(Services& s, const SysInfoRec& record);

}  // namespace kv
