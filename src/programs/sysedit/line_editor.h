// SYSEDIT's editor for short text files.
#pragma once

#include <string>
#include <string_view>

#include "screen/services.h"

namespace kv {

// Asks which file, offering to create it, and edits it.
void EditWhatFile(Services& s);

// Editing a line keeps it up to the first separator, so that KEY=VALUE lines keep their keys.
void EditTextFile(Services& s, const std::string& path, std::string_view separator);

}  // namespace kv
