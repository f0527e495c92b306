// The audit trail: the assemblies of a library, printed line by line.
#pragma once

#include "screen/services.h"

namespace kv::asmlist {

void AuditTrail(Services& s);

}  // namespace kv::asmlist
