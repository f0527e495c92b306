// What DOS makes of the host's permissions: a file without write permission is read-only, and cannot be
// written, replaced or erased, not even by root. Each rule judges an entry where a held directory has it.
#pragma once

#include <string>

#include "platform/confined_walk.h"
#include "platform/directory_entry.h"

namespace kv {

// Whether a plain file has any write permission at all.
bool MayBeWritten(const FileStatus& status);

// Succeeds for an entry that may be erased or written, and for a name that is still free.
Io<> CheckWritable(const Descriptor& directory, const std::string& name, const Io<FileStatus>& status);

// The DOS attribute byte of an entry: a directory, a file, or a read-only file.
Io<int> AttributesOf(const Descriptor& directory, const std::string& name, const Io<FileStatus>& status);
Io<int> AttributesOf(const Place& place);

// Erases an entry that is not a directory, judged on its status there. A link is erased as the link; a
// file, only where it may be written.
Io<> EraseEntry(const Descriptor& directory, const std::string& name, const Io<FileStatus>& status);
// The place as reached with its last link kept.
Io<> EraseEntry(const Place& place);

// As the walk found it, where it looked.
Io<FileStatus> StatusOf(const Place& place);

}  // namespace kv
