#include "platform/private_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/directory_entry.h"

namespace kv {
namespace {

constexpr mode_t kPrivateMode = S_IRWXU;

FileId IdOf(const FileStatus& status) { return {status.st_dev, status.st_ino}; }

// What stands at the name is the directory that this run has just made there, and not one swapped in for it.
bool IsMadeAnew(const Descriptor& held) {
  FileStatus status{};
  if (fstat(held.Get(), &status) != 0) return false;
  const Io<std::vector<std::string>> names = HostNames(held);
  return S_ISDIR(status.st_mode) && status.st_uid == geteuid() && (status.st_mode & 07777) == kPrivateMode &&
         names && names->empty();
}

// Erases all that a held directory holds and then the directory, where its name in its parent still stands
// for it. What lies in it is what the run's child made, so a file goes whatever its mode. Each directory is
// judged on the descriptor that entered it, and what stands at its name is removed only where it is that one.
Io<> RemoveTree(const Descriptor& parent, const std::string& name, const Descriptor& directory,
                std::span<const FileId> spared);

Io<> RemoveEntry(const Descriptor& directory, const std::string& name, std::span<const FileId> spared) {
  const Io<FileStatus> status = StatusAt(directory, name);
  if (!status) return status.Error();
  if (!S_ISDIR(status->st_mode)) return OutcomeOf(unlinkat(directory.Get(), name.c_str(), 0));
  const Descriptor inner = HoldDirectoryAt(directory, name);
  if (!inner) return LastError();
  return RemoveTree(directory, name, inner, spared);
}

Io<> RemoveTree(const Descriptor& parent, const std::string& name, const Descriptor& directory,
                std::span<const FileId> spared) {
  const Io<FileId> id = IdentityOf(directory);
  if (!id) return id.Error();
  if (std::ranges::find(spared, *id) != spared.end()) return IoError::AccessDenied;
  const Io<std::vector<std::string>> names = HostNames(directory);
  if (!names) return names.Error();
  Io<> emptied;
  for (const std::string& entry : *names)
    if (Io<> removed = RemoveEntry(directory, entry, spared); !removed) emptied = removed;
  if (!emptied) return emptied;
  const Io<FileStatus> standing = StatusAt(parent, name);
  if (!standing) return standing.Error();
  if (IdOf(*standing) != *id) return IoError::AccessDenied;
  return OutcomeOf(unlinkat(parent.Get(), name.c_str(), AT_REMOVEDIR));
}

class HostPrivateFolder : public PrivateFolder {
 public:
  HostPrivateFolder(std::unique_ptr<Drives::Hold> parent, std::unique_ptr<Drives::Hold> hold,
                    std::string name, std::string path)
      : parent_(std::move(parent)), hold_(std::move(hold)), name_(std::move(name)), path_(std::move(path)) {}

  const std::string& Path() const override { return path_; }

  Io<> Remove(std::span<const FileId> spared) override {
    return RemoveTree(*parent_->Walk().Here(), name_, *hold_->Walk().Here(), spared);
  }

 private:
  std::unique_ptr<Drives::Hold> parent_;
  std::unique_ptr<Drives::Hold> hold_;  // released before its parent
  std::string name_;                    // in the parent
  std::string path_;
};

}  // namespace

Io<std::unique_ptr<PrivateFolder>> MakePrivateFolder(const Drives& drives, std::string_view directory) {
  Io<std::unique_ptr<Drives::Hold>> parent = drives.HoldDirectory(directory);
  if (!parent) return parent.Error();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = RandomName();
    if (mkdirat((*parent)->Walk().Here()->Get(), name.c_str(), kPrivateMode) != 0) {
      if (errno != EEXIST) return LastError();
      continue;
    }
    Io<std::unique_ptr<Drives::Hold>> hold = drives.HoldEntry(**parent, name);
    if (!hold) return hold.Error();
    if (!IsMadeAnew(*(*hold)->Walk().Here())) return IoError::AccessDenied;
    std::string path(directory);
    if (!path.ends_with('\\') && !path.ends_with('/')) path += '\\';
    path.append(name).append(1, '\\');
    return {std::make_unique<HostPrivateFolder>(*std::move(parent), *std::move(hold), std::move(name),
                                                std::move(path))};
  }
  return IoError::AccessDenied;
}

}  // namespace kv
