// What the user is told of a printer that fails.
#pragma once

#include <string>

#include "platform/result.h"

namespace kv {

std::string PrinterFaultText(IoError error);

}  // namespace kv
