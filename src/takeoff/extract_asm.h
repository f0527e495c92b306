// Copying an assembly out of its library, as a take-off that can be printed like a bid's.
#pragma once

#include <string_view>

#include "screen/services.h"
#include "takeoff/asm_core.h"

namespace kv {

inline constexpr std::string_view kTemporaryBid = "9999";

// Writes the temporary bid anew. Lines in front of the assembly's first system data get a Syspt of 0.
Result<> ExtractAsm(Services& s, AsmCore& library, std::string_view id);

}  // namespace kv
