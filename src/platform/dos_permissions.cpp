#include "platform/dos_permissions.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace kv {
namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// A file that its owner may write, or any that root may, needs no asking before it is erased: whatever else
// would refuse to write it, a read-only disk or an immutable file, refuses the erasing too.
bool ErasableUnasked(const FileStatus& status) {
  static const uid_t user = geteuid();
  return MayBeWritten(status) && (user == 0 || (status.st_uid == user && (status.st_mode & S_IWUSR) != 0));
}

}  // namespace

bool MayBeWritten(const FileStatus& status) {
  return S_ISREG(status.st_mode) && (status.st_mode & kAnyWrite) != 0;
}

Io<> CheckWritable(const Descriptor& directory, const std::string& name, const Io<FileStatus>& status) {
  if (!status) return {};
  if (!MayBeWritten(*status)) return IoError::AccessDenied;
  return OutcomeOf(faccessat(directory.Get(), name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW));
}

Io<int> AttributesOf(const Descriptor& directory, const std::string& name, const Io<FileStatus>& status) {
  if (!status) return status.Error();
  if (S_ISDIR(status->st_mode)) return Attribute::Directory;
  return CheckWritable(directory, name, status) ? Attribute::Archive
                                                : Attribute::Archive | Attribute::ReadOnly;
}

Io<int> AttributesOf(const Place& place) {
  return AttributesOf(*place.directory, place.name, StatusOf(place));
}

Io<> EraseEntry(const Descriptor& directory, const std::string& name, const Io<FileStatus>& status) {
  if (!status) return status.Error();
  if (S_ISDIR(status->st_mode)) return IoError::AccessDenied;
  if (!S_ISLNK(status->st_mode) && !ErasableUnasked(*status))
    if (const Io<> writable = CheckWritable(directory, name, status); !writable) return writable;
  return OutcomeOf(unlinkat(directory.Get(), name.c_str(), 0));
}

Io<> EraseEntry(const Place& place) { return EraseEntry(*place.directory, place.name, StatusOf(place)); }

Io<FileStatus> StatusOf(const Place& place) {
  if (place.status) return *place.status;
  return StatusAt(*place.directory, place.name);
}

}  // namespace kv
