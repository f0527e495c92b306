// SYSEDIT's editor for short text files.
#pragma once

#include <string>
#include <string_view>

#include "screen/services.h"

namespace kv {

// Asks which file, offering to create it, and edits it. PRN, CON and NUL are the devices: each reads as
// empty, and takes the lines that are saved.
void EditWhatFile(Services& s);

// Editing a line keeps it up to the first separator, so that KEY=VALUE lines keep their keys.
void EditTextFile(Services& s, const std::string& path, std::string_view separator);

}  // namespace kv
