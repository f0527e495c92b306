// A file of the host, open by a descriptor, and the ways to open one in a held directory.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/confined_walk.h"
#include "platform/directory_entry.h"
#include "platform/file_system.h"

namespace kv {

// What a file made anew gets before the umask, and before a replacement gives it its own mode.
inline constexpr mode_t kNewFileMode = 0666;

class HostFile : public File {
 public:
  HostFile(Descriptor file, std::int64_t opened_size) : file_(std::move(file)), opened_size_(opened_size) {}

  Io<std::size_t> ReadAt(std::int64_t position, std::span<char> bytes) override;
  Io<> WriteAt(std::int64_t position, std::string_view bytes) override;
  Io<std::int64_t> Size() override;
  Io<std::int64_t> OpenedSize() override { return opened_size_; }
  Io<> Truncate(std::int64_t size) override;
  Io<std::int64_t> ModifiedTime() override;
  Io<> SetModifiedTime(std::int64_t time) override;
  Io<> Sync() override;
  Io<> Commit() override { return Sync(); }

 protected:
  const Descriptor& Handle() const { return file_; }

 private:
  Descriptor file_;
  std::int64_t opened_size_;
};

struct OpenedFile {
  Descriptor file;
  FileStatus status;
};

// A plain file opened where it stands. A link in its place, swapped in since the place was reached, is
// refused, and so is anything that is not a plain file.
Io<OpenedFile> OpenPlainFile(const Descriptor& directory, const std::string& name, int flags,
                             mode_t mode = kNewFileMode);
Io<OpenedFile> OpenPlainFile(const Place& place, int flags);

// Opened to be written: refused when the file that was opened is read-only.
Io<OpenedFile> OpenWritable(const Place& place, int flags);

// Returns once what was written to the file, or to the directory, is safely on the disk.
Io<> SyncToDisk(const Descriptor& file);
Io<> SyncDirectory(const Descriptor& directory);

}  // namespace kv
