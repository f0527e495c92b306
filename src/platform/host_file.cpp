/*
 * Reads, writes and syncs host files through open descriptors, and turns failed system calls into
 * Io errors. Each read and write carries its own position, so none depends on where the last one
 * ended. Opening goes by descriptor too: the file is opened first and its type and mode are judged
 * afterwards, from the status that OpenedFile then carries on to the caller.
 */
#include "platform/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/dos_permissions.h"

namespace kv {

Io<std::size_t> HostFile::ReadAt(std::int64_t position, std::span<char> bytes) {
  if (position < 0) return IoError::ReadPastEnd;
  std::span<char> rest = bytes;
  // pread may give less than asked, so only a count of 0 means the end: 100 bytes asked for at 950
  // in a file of 1000 give 50.
  while (!rest.empty()) {
    const ssize_t count = pread(file_.Get(), rest.data(), rest.size(), position);
    if (count == 0) break;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return LastError();
    rest = rest.subspan(count);
    position += count;
  }
  return bytes.size() - rest.size();
}

Io<> HostFile::WriteAt(std::int64_t position, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = pwrite(file_.Get(), bytes.data(), bytes.size(), position);
    if (count < 0 && errno == EINTR) continue;
    // A count of 0 would repeat this loop forever, so it ends as a full disk; what went out before
    // stays written.
    if (count <= 0) return count == 0 ? IoError::DiskFull : LastError();
    bytes.remove_prefix(count);
    position += count;
  }
  return {};
}

Io<std::int64_t> HostFile::Size() {
  FileStatus status{};
  if (fstat(file_.Get(), &status) != 0) return LastError();
  return status.st_size;
}

Io<> HostFile::Truncate(std::int64_t size) { return OutcomeOf(ftruncate(file_.Get(), size)); }

Io<std::int64_t> HostFile::ModifiedTime() {
  FileStatus status{};
  if (fstat(file_.Get(), &status) != 0) return LastError();
  return status.st_mtime;
}

Io<> HostFile::SetModifiedTime(std::int64_t time) {
  const std::array<timespec, 2> accessed_and_modified{{{0, UTIME_OMIT}, {time, 0}}};
  return OutcomeOf(futimens(file_.Get(), accessed_and_modified.data()));
}

Io<> HostFile::Sync() { return SyncToDisk(file_); }

// O_NONBLOCK means nothing to a plain file, but keeps a FIFO in a file's place from holding the program.
Io<OpenedFile> OpenPlainFile(const Descriptor& directory, const std::string& name, int flags, mode_t mode) {
  Descriptor file(
      openat(directory.Get(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode));
  // O_NOFOLLOW makes a link fail with ELOOP, and a socket fails with ENXIO: neither is a plain
  // file.
  if (!file) return errno == ELOOP || errno == ENXIO ? IoError::AccessDenied : LastError();
  FileStatus status{};
  if (fstat(file.Get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return IoError::AccessDenied;
  return OpenedFile{std::move(file), status};
}

Io<OpenedFile> OpenPlainFile(const Place& place, int flags) {
  return OpenPlainFile(*place.directory, place.name, flags);
}

// The mode is judged only after the opening, so flags must not hold O_TRUNC, which would empty a
// read-only file before it is refused.
Io<OpenedFile> OpenWritable(const Place& place, int flags) {
  Io<OpenedFile> opened = OpenPlainFile(place, flags);
  if (opened && !MayBeWritten(opened->status)) return IoError::AccessDenied;
  return opened;
}

// Some file systems cannot sync some things, and say so with EINVAL.
// On network disks a signal can cut a sync short, and that is no failure.
Io<> SyncToDisk(const Descriptor& file) {
  while (fsync(file.Get()) != 0 && errno != EINVAL)
    if (errno != EINTR) return LastError();
  return {};
}

Io<> SyncDirectory(const Descriptor& directory) {
  const Descriptor opened = OpenedForReading(directory);
  // A directory that cannot be opened for reading counts as synced.
  return opened ? SyncToDisk(opened) : Io<>();
}

}  // namespace kv
