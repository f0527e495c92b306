#include "platform/replacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/directory_entry.h"
#include "platform/host_file.h"

namespace kv {
namespace {

// A replacement keeps its file's permissions, but never a set-user, set-group or sticky bit.
constexpr mode_t kKeptPermissions = 0777;

// A work file that must be named has a name that no DOS name has, and that no other run picks.
constexpr std::string_view kWorkNameMark = ".~";

std::string WorkName(const std::string& target_name) {
  return target_name + std::string(kWorkNameMark) + RandomName();
}

// A work file that no other process can name: it has no name at all until it is to take the target's
// place, or, where the file system cannot make such a file, a name of its own made with O_EXCL.
struct WorkFile {
  Descriptor file;
  std::string name;  // empty while it has none
};

Io<WorkFile> MakeWorkFile(const Descriptor& directory, const std::string& target_name) {
  Descriptor unnamed(openat(directory.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kNewFileMode));
  if (unnamed) return WorkFile{std::move(unnamed), ""};
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
  for (int tries = 0; tries < kNameAttempts; ++tries) {
    std::string name = WorkName(target_name);
    Io<OpenedFile> named = OpenPlainFile(directory, name, O_RDWR | O_CREAT | O_EXCL);
    if (named) return WorkFile{std::move(named->file), std::move(name)};
    if (errno != EEXIST) return named.Error();
  }
  return IoError::AccessDenied;
}

// Gives a work file without a name one of its own beside the target, so that it can be renamed over it.
Io<std::string> NameWorkFile(const Descriptor& file, const Descriptor& directory,
                             const std::string& target_name) {
  const std::string self = "/proc/self/fd/" + std::to_string(file.Get());
  for (int tries = 0; tries < kNameAttempts; ++tries) {
    std::string name = WorkName(target_name);
    if (linkat(AT_FDCWD, self.c_str(), directory.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) return name;
    // Without /proc, only a process that may read any file can link a file by its descriptor.
    if (errno == ENOENT && linkat(file.Get(), "", directory.Get(), name.c_str(), AT_EMPTY_PATH) == 0)
      return name;
    if (errno != EEXIST) return LastError();
  }
  return IoError::AccessDenied;
}

// New contents, written in a work file in the target's directory until Commit puts them in its place.
class Replacement : public HostFile {
 public:
  Replacement(WorkFile work, Place target, std::optional<Ownership> ownership)
      : HostFile(std::move(work.file), 0),
        work_name_(std::move(work.name)),
        target_(std::move(target)),
        ownership_(ownership) {}
  ~Replacement() override {
    if (!in_place_ && !work_name_.empty()) unlinkat(target_.directory->Get(), work_name_.c_str(), 0);
  }

  // Whenever the power fails, the target is the old file or the new.
  Io<> Commit() override {
    if (in_place_) return HostFile::Commit();
    TakeOwnership(Handle(), ownership_);
    if (const Io<> synced = SyncToDisk(Handle()); !synced) return synced;
    const Descriptor& directory = *target_.directory;
    if (work_name_.empty()) {
      Io<std::string> named = NameWorkFile(Handle(), directory, target_.name);
      if (!named) return named.Error();
      work_name_ = *std::move(named);
    }
    if (renameat(directory.Get(), work_name_.c_str(), directory.Get(), target_.name.c_str()) != 0)
      return LastError();
    in_place_ = true;
    return SyncDirectory(directory);
  }

 private:
  std::string work_name_;
  Place target_;
  std::optional<Ownership> ownership_;
  bool in_place_ = false;
};

}  // namespace

Io<std::unique_ptr<File>> OpenReplacement(Place target) {
  const Io<std::optional<Ownership>> ownership = OwnershipAt(target);
  if (!ownership) return ownership.Error();
  Io<WorkFile> work = MakeWorkFile(*target.directory, target.name);
  if (!work) return work.Error();
  return {std::make_unique<Replacement>(*std::move(work), std::move(target), *ownership)};
}

Io<std::optional<Ownership>> OwnershipAt(const Place& place) {
  const Io<OpenedFile> opened = OpenWritable(place, O_WRONLY);
  if (!opened) {
    if (opened.Error() == IoError::FileNotFound) return std::optional<Ownership>();
    return opened.Error();
  }
  const FileStatus& status = opened->status;
  return std::optional(Ownership{status.st_mode & kKeptPermissions, status.st_uid, status.st_gid});
}

// Only root may give a file away, and a DOS disk has neither owners nor modes: neither can fail the job.
void TakeOwnership(const Descriptor& file, const std::optional<Ownership>& ownership) {
  if (!ownership) return;
  Ignore(OutcomeOf(fchown(file.Get(), ownership->owner, ownership->group)));
  Ignore(OutcomeOf(fchmod(file.Get(), ownership->permissions)));
}

}  // namespace kv
