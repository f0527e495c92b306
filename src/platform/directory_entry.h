// The entries of a directory held open, each judged and opened where it stands and never through a link.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/descriptor.h"
#include "platform/result.h"

namespace kv {

using FileStatus = struct stat;

// The status of a name in a directory: a link there is not followed.
Io<FileStatus> StatusAt(const Descriptor& directory, const std::string& name);

// Whatever a name in a directory stands for, held for paths only; a link there is held as the link.
Descriptor HoldAt(const Descriptor& directory, const std::string& name);

// A directory of a directory, held for paths only. A link at the name is refused, and then, as when the
// name is something else, errno says why.
Descriptor HoldDirectoryAt(const Descriptor& directory, const std::string& name);

// A directory held for paths only cannot be synced or listed; this opens it for that.
Descriptor OpenedForReading(const Descriptor& directory);

// Letters and digits at random, as many as a DOS name can have: a name that no other run picks, tried again
// on the rare clash up to `kNameAttempts` times.
std::string RandomName();
inline constexpr std::size_t kRandomNameLength = 8;
inline constexpr int kNameAttempts = 100;

}  // namespace kv
