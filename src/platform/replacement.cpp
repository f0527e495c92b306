#include "platform/replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/code_page.h"
#include "platform/directory_entry.h"
#include "platform/host_file.h"

namespace kv {
namespace {

// A replacement keeps its file's permissions, but never a set-user, set-group or sticky bit.
constexpr mode_t kKeptPermissions = 0777;

// A work file is for its owner alone until it takes the target's place.
constexpr mode_t kWorkFileMode = 0600;

// A work file that must be named has a name that no DOS name has, and that no other run picks: the
// target's, the mark, and a random name.
constexpr std::string_view kWorkNameMark = ".~";

std::string WorkName(const std::string& target_name) {
  return target_name + std::string(kWorkNameMark) + RandomName();
}

bool IsWorkName(std::string_view name, std::string_view target_name) {
  if (!name.starts_with(target_name)) return false;
  name.remove_prefix(target_name.size());
  if (!name.starts_with(kWorkNameMark)) return false;
  name.remove_prefix(kWorkNameMark.size());
  return name.size() == kRandomNameLength &&
         std::ranges::all_of(name, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// Every work file is locked by the run that writes it for as long as the run holds it, and the lock goes
// with the run however it ends. So a work file that can be locked is one that a killed run left.
bool Lock(const Descriptor& file) { return flock(file.Get(), LOCK_EX | LOCK_NB) == 0; }

// Whether the name still stands for the file that was opened by it.
bool IsStill(const Descriptor& directory, const std::string& name, const FileStatus& file) {
  const Io<FileStatus> now = StatusAt(directory, name);
  return now && now->st_dev == file.st_dev && now->st_ino == file.st_ino;
}

// A work file that no other process can name: it has no name at all until it is to take the target's
// place, or, where the file system cannot make such a file, a name of its own made with O_EXCL. It is
// never more open than the file it replaces.
struct WorkFile {
  Descriptor file;
  std::string name;  // empty while it has none
};

Io<WorkFile> MakeWorkFile(const Descriptor& directory, const std::string& target_name, mode_t mode) {
  Descriptor unnamed(openat(directory.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
  if (unnamed) {
    Lock(unnamed);
    return WorkFile{std::move(unnamed), ""};
  }
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return LastError();
  for (int tries = 0; tries < kNameAttempts; ++tries) {
    std::string name = WorkName(target_name);
    Io<OpenedFile> named = OpenPlainFile(directory, name, O_RDWR | O_CREAT | O_EXCL, mode);
    if (!named && errno != EEXIST) return named.Error();
    if (!named) continue;
    // Another run may take it for a leftover between its making and its locking, and lock it first, or even
    // erase it: then it is left to that run. A file system without locks has no leftovers cleared either.
    const bool locked = Lock(named->file);
    if (!locked && errno != EWOULDBLOCK) return WorkFile{std::move(named->file), std::move(name)};
    if (locked && IsStill(directory, name, named->status))
      return WorkFile{std::move(named->file), std::move(name)};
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

// Erases the work files of the target's name that runs which were killed left beside it: those that no run
// holds locked, each only while its name is still the file that was locked.
void EraseLeftovers(const Descriptor& directory, const std::string& target_name) {
  const Io<std::vector<std::string>> names = HostNames(directory);
  if (!names) return;
  for (const std::string& name : *names) {
    if (!IsWorkName(name, target_name)) continue;
    const Io<OpenedFile> leftover = OpenPlainFile(directory, name, O_RDONLY);
    if (leftover && Lock(leftover->file) && IsStill(directory, name, leftover->status))
      unlinkat(directory.Get(), name.c_str(), 0);
  }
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
    EraseLeftovers(directory, target_.name);
    return SyncDirectory(directory);
  }

 private:
  std::string work_name_;
  Place target_;
  std::optional<Ownership> ownership_;
  bool in_place_ = false;
};

// Flips the case of each ASCII letter of a name.
std::string OtherCase(std::string name) {
  for (char& c : name)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) c = static_cast<char>(c ^ ('a' - 'A'));
  return name;
}

}  // namespace

Io<std::unique_ptr<File>> OpenReplacement(Place target) {
  const Io<std::optional<Ownership>> ownership = OwnershipAt(target);
  if (!ownership) return ownership.Error();
  target = AsListed(std::move(target));
  const mode_t mode = *ownership ? (*ownership)->permissions & kWorkFileMode : kNewFileMode;
  Io<WorkFile> work = MakeWorkFile(*target.directory, target.name, mode);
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

// Only root may give a file away, but a member of the file's group may keep the group. A DOS disk has
// neither owners nor modes: nothing here can fail the job.
void TakeOwnership(const Descriptor& file, const std::optional<Ownership>& ownership) {
  if (!ownership) return;
  if (fchown(file.Get(), ownership->owner, ownership->group) != 0)
    Ignore(OutcomeOf(fchown(file.Get(), static_cast<uid_t>(-1), ownership->group)));
  Ignore(OutcomeOf(fchmod(file.Get(), ownership->permissions)));
}

// A file system that ignores case finds a name in any spelling, and only there can the name that reached a
// file differ from the one listed: so the directory is listed only where the name in the other case is found
// too. (Such a file system may give one file another inode number for each spelling.)
Place AsListed(Place place) {
  if (!place.status) return place;
  const std::string other = OtherCase(place.name);
  if (other == place.name || !StatusAt(*place.directory, other)) return place;
  const Io<std::vector<std::string>> names = HostNames(*place.directory);
  if (!names || std::ranges::binary_search(*names, place.name)) return place;
  const std::string dos_name = IntlUpcase(FromUtf8(place.name));
  for (const std::string& name : *names)
    if (Spells(name, dos_name)) {
      place.name = name;
      break;
    }
  return place;
}

}  // namespace kv
