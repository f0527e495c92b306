// Running the unzip program.
#pragma once

#include <string_view>

#include "screen/services.h"

namespace kv {

// Runs the command from the directory of key ZIP, or without one from the current directory, which is the
// root of drive C. Its output shows on the status line. Every failure ends the program in the fatal box.
void RunZip(Services& s, ChildCommand command, std::string_view failure_message);

}  // namespace kv
