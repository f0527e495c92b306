// Files and directories, named by DOS paths.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace kv {

// An open file. Nothing is buffered, and destruction closes it.
class File {
 public:
  virtual ~File() = default;

  // Gives the number of bytes read, which is short only at the end of the file.
  virtual Io<std::size_t> ReadAt(std::int64_t position, std::span<char> bytes) = 0;
  virtual Io<> WriteAt(std::int64_t position, std::string_view bytes) = 0;
  virtual Io<std::int64_t> Size() = 0;
  // The size that the opening found, for a reader that measures the file once, as it opens it.
  virtual Io<std::int64_t> OpenedSize() { return Size(); }
  virtual Io<> Truncate(std::int64_t size) = 0;

  // Seconds since 1970.
  virtual Io<std::int64_t> ModifiedTime() = 0;
  virtual Io<> SetModifiedTime(std::int64_t time) = 0;

  // Returns once what was written is safely on the disk. A replacement stays beside its file, so that all
  // which is left to fail at Commit is the change of name.
  virtual Io<> Sync() = 0;

  // Returns once what was written is safely on the disk under the file's name.
  virtual Io<> Commit() = 0;
};

enum class OpenMode {
  Read,    // an existing file, for reading
  Update,  // an existing file, for reading and writing in place
  Create,  // a new or emptied file: for work files and reports
  // A new file in place of whatever file stands at the name, which is erased first, as a link is. Unlike
  // an emptied file, a new one is not rushed to the disk when it is closed, which makes this the way to
  // rewrite a work file again and again.
  Renew,
  // New contents for a file that may exist. They are written beside it and take its place, all or nothing,
  // at Commit. Without a successful Commit the old file stays as it was.
  Replace,
};

// DOS attribute bytes.
namespace Attribute {
inline constexpr int ReadOnly = 1;
inline constexpr int Directory = 16;
inline constexpr int Archive = 32;
}  // namespace Attribute

struct DirEntry {
  std::string name;
  int attribute = 0;
  bool is_link = false;
  std::string spelling{};  // the name as the host spells it, by which its folder knows the entry
};

// Which file or directory a path or a folder stands for on the host, however it was reached.
struct FileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileId&) const = default;
};

// A directory held open while it is listed or emptied. Whatever is swapped in for its path meanwhile, it
// stays the directory that was reached, and while it is held, every path inside it leads from it.
class Folder {
 public:
  virtual ~Folder() = default;

  virtual FileId Identity() const = 0;

  // In name order, without "." and "..". A link is listed as what it leads to, and not at all when that
  // lies outside the drive.
  virtual Io<std::vector<DirEntry>> List() = 0;

  // Erases an entry of the listing that is not a directory; a link is erased as the link.
  virtual Io<> Erase(const DirEntry& entry) = 0;

  // A directory of the listing. A link there is refused.
  virtual Io<std::unique_ptr<Folder>> Enter(const DirEntry& entry) = 0;
  virtual Io<> RemoveDirectory(const DirEntry& entry) = 0;
};

// A directory that a run makes for itself alone, which only this user may enter. It is held from the moment
// it is made until it is gone: while it is held, every path inside it leads from it, whatever is swapped in
// for its name meanwhile.
class PrivateFolder {
 public:
  virtual ~PrivateFolder() = default;

  // Its DOS path, ending in "\".
  virtual const std::string& Path() const = 0;

  // Erases all that it holds: a file whatever its mode, a link as the link, and each directory in it with all
  // that it holds, entered only where it stands as a directory and never through a link. Then removes the
  // directory itself, where its name still stands for it. A directory among those spared is never emptied,
  // wherever it is met, and what holds it stays.
  virtual Io<> Remove(std::span<const FileId> spared) = 0;
};

// Device names are refused by every operation here.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual Io<std::unique_ptr<File>> Open(std::string_view path, OpenMode mode) = 0;
  virtual Io<int> Attributes(std::string_view path) = 0;

  // In name order, without "." and "..".
  virtual Io<std::vector<DirEntry>> List(std::string_view directory) = 0;
  virtual Io<std::unique_ptr<Folder>> OpenFolder(std::string_view directory) = 0;

  virtual Io<FileId> Identity(std::string_view path) = 0;

  // Whether the path names a file itself: neither a directory nor a link nor a device.
  virtual bool IsPlainFile(std::string_view path) = 0;

  // Erasing a symbolic link leaves what it points to.
  virtual Io<> Erase(std::string_view path) = 0;

  // Makes a private folder in the given directory, under a name that no other has.
  virtual Io<std::unique_ptr<PrivateFolder>> MakePrivateFolder(std::string_view directory) = 0;

  // Syncs the source and puts it in the target's place in one step. It keeps its own permissions and owner,
  // unless it is the user's own and has no other name, when it takes the target's as a replacement would.
  virtual Io<> Rename(std::string_view source, std::string_view target) = 0;

  // Bytes free on the disk that holds, or would hold, the path.
  virtual Io<std::int64_t> FreeSpace(std::string_view path) = 0;

  // Whether two paths lead to one file or directory, however they are spelled.
  virtual bool SameFile(std::string_view first, std::string_view second) = 0;
};

enum class Device { Printer, Console, Null };

// The device that a path names: PRN, CON or NUL, in any case and in any directory.
std::optional<Device> DeviceNamed(std::string_view path);

}  // namespace kv
