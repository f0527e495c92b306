// The file system on the host's directories.
#pragma once

#include "platform/drives.h"
#include "platform/file_system.h"

namespace kv {

// A file without write permission is read-only in DOS's sense: it cannot be written, replaced or erased,
// not even by root. Whether it is, is judged on what is used: the file opened, or the entry in the
// directory held.
class HostFiles : public FileSystem {
 public:
  explicit HostFiles(const Drives& drives) : drives_(drives) {}

  Io<std::unique_ptr<File>> Open(std::string_view path, OpenMode mode) override;
  Io<int> Attributes(std::string_view path) override;
  Io<std::vector<DirEntry>> List(std::string_view directory) override;
  Io<std::unique_ptr<Folder>> OpenFolder(std::string_view directory) override;
  Io<FileId> Identity(std::string_view path) override;
  bool IsPlainFile(std::string_view path) override;
  Io<> Erase(std::string_view path) override;
  Io<std::unique_ptr<PrivateFolder>> MakePrivateFolder(std::string_view directory) override;
  Io<> Rename(std::string_view source, std::string_view target) override;
  Io<std::int64_t> FreeSpace(std::string_view path) override;
  bool SameFile(std::string_view first, std::string_view second) override;

 private:
  Io<std::unique_ptr<File>> OpenInCapitals(std::string_view path, OpenMode mode);
  Io<std::unique_ptr<File>> Renew(std::string_view path);

  const Drives& drives_;
};

}  // namespace kv
