// Choosing one of the files that can be customized, to print it, back it up or restore it.
#pragma once

#include "screen/services.h"

namespace kv::customiz {

enum class FileAction { Print, Backup, Restore };

// Declining to restore at the first question ends the program.
void FileChooser(Services& s, FileAction action);

}  // namespace kv::customiz
