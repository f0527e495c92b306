// A directory that a run makes for itself alone, held from the moment it is made until it is gone.
#pragma once

#include <memory>
#include <string_view>

#include "platform/drives.h"
#include "platform/file_system.h"

namespace kv {

// Made in the given directory under a name that no other has, and held at once: what stands at that name must
// then be a directory of this user's, which only this user may enter, and empty, or it is access denied.
Io<std::unique_ptr<PrivateFolder>> MakePrivateFolder(const Drives& drives, std::string_view directory);

}  // namespace kv
