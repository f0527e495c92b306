// Plain line input on the console.
#pragma once

#include <string>

#include "kit/console.h"
#include "kit/keyboard.h"

namespace kv {

// Reads an echoed line at the cursor until Enter, which starts a new line. Backspace takes back one
// character; Escape and the clear key take back all. Characters beyond the limit are not accepted.
std::string ReadLine(Console& console, Keyboard& keyboard, int limit = 255);

}  // namespace kv
