// File utilities: testing, erasing, copying and moving files, and emptying a directory.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_reporter.h"
#include "common/fatal_and_memory.h"
#include "common/sysdata.h"
#include "platform/file_system.h"

namespace kv {

// A set of attribute bytes. An entry is taken when its byte is in the set, or kAnyAttribute is.
using AttributeSet = std::bitset<256>;
inline constexpr int kAnyAttribute = 63;

std::string DiskErrorText(IoError error);

// The number that stands for a message of FCopy; 0 for none.
int CopyResultCode(std::string_view message);

// The directory in upper case and ending in "\", unless it is spelled as the root of drive C.
Result<std::string> CheckNotRoot(std::string_view directory);

class Futil {
 public:
  enum class Target { MustBeNew, Replace };

  Futil(FileSystem& files, FatalAndMemory& memory, Sysdata& sysdata, ErrorReporter& errors)
      : files_(files), memory_(memory), sysdata_(sysdata), errors_(errors) {}

  // False only when the directory's drive is not ready.
  bool DirExists(std::string_view directory);
  bool FileExists(std::string_view path);
  Io<> EraseFile(std::string_view path) { return files_.Erase(path); }

  // 1 for drive A to 26 for Z, or 0 for a path without a drive.
  int GetDriveNum(std::string_view path);

  // The copy keeps the source's date and time. After a failure the target is as it was.
  Result<> FCopy(std::string_view source, std::string_view target);
  // The same from a file held open under the source's name: what is copied is what this run holds, whatever
  // another has put at the name since.
  Result<> FCopy(File& source, std::string_view source_name, std::string_view target);

  // Renames within a drive; from one drive to another it copies, and the source stays. Gives 0, an I/O
  // result or a copy result code. After a failure the target is as it was.
  [[nodiscard]] int FMove(std::string_view source, std::string_view target, Target existing);

  // The entries of a directory that match a DOS wildcard pattern.
  Io<std::vector<DirEntry>> ListFiles(std::string_view directory, std::string_view pattern,
                                      const AttributeSet& attributes);

  // Whether a directory, however it is spelled or linked, is one of those that hold the user's data.
  bool HoldsData(std::string_view directory);
  bool HoldsData(const Folder& folder);

  // Erases the matching entries. The root of drive C, a directory of the user's data and a missing
  // directory end the program in the fatal box, with nothing erased. The directory is held from the moment
  // it is reached, and judged and emptied as the directory held.
  void RemoveFiles(std::string_view directory, std::string_view pattern, const AttributeSet& attributes);

  // Erases the plain files of a work directory.
  void EmptyDir(std::string_view directory);

  // Erases a folder that the run made for itself, with all that it holds. As RemoveFiles never erases the
  // root of drive C or a directory of the user's data, one of them that is found in it stays, and so does the
  // folder. Fails where anything stays.
  Io<> RemovePrivateFolder(PrivateFolder& folder);

 private:
  Result<> RefuseCopyOntoItself(std::string_view source, std::string_view target);
  Result<std::size_t> PlanCopy(std::int64_t size, std::string_view source, std::string_view target);
  void RemoveFrom(Folder& folder, const std::string& path, std::string_view pattern,
                  const AttributeSet& attributes);
  std::vector<FileId> DataIdentities();

  FileSystem& files_;
  FatalAndMemory& memory_;
  Sysdata& sysdata_;
  ErrorReporter& errors_;
};

}  // namespace kv
