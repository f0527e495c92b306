// A directory of a drive, held open while it is listed or emptied.
#pragma once

#include <memory>

#include "platform/drives.h"
#include "platform/file_system.h"

namespace kv {

// The folder of a hold that has just been taken, or the reason why there is none.
Io<std::unique_ptr<Folder>> FolderOf(const Drives& drives, Io<std::unique_ptr<Drives::Hold>> hold);

}  // namespace kv
