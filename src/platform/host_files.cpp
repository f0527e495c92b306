#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/code_page.h"
#include "platform/descriptor.h"

namespace kv {
namespace {

using Status = struct stat;

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// A replacement keeps its file's permissions, but never a set-user, set-group or sticky bit.
constexpr mode_t kKeptPermissions = 0777;

// A work file that must be named has a name that no DOS name has, and that no other run picks.
constexpr std::string_view kWorkNameMark = ".~";

// A private directory's name, and the end of a work file's: letters and digits at random, as many as a DOS
// name can have.
constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameLength = 8;
constexpr int kNameAttempts = 100;

// The status of a name in a directory: a link there is not followed.
Io<Status> StatusOf(const Descriptor& directory, const std::string& name) {
  Status status{};
  if (fstatat(directory.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return LastError();
  return status;
}

// As the walk found it, where it looked.
Io<Status> StatusOf(const Place& place) {
  if (place.status) return *place.status;
  return StatusOf(*place.directory, place.name);
}

FileId IdOf(const Status& status) { return {status.st_dev, status.st_ino}; }

// A directory held for paths only cannot be synced or listed; this opens it for that.
Descriptor Opened(const Descriptor& directory) {
  return Descriptor(openat(directory.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool MayBeWritten(const Status& status) {
  return S_ISREG(status.st_mode) && (status.st_mode & kAnyWrite) != 0;
}

// Succeeds for an entry that may be erased or written, and for a name that is still free.
Io<> CheckWritable(const Descriptor& directory, const std::string& name, const Io<Status>& status) {
  if (!status) return {};
  if (!MayBeWritten(*status)) return IoError::AccessDenied;
  return OutcomeOf(faccessat(directory.Get(), name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW));
}

Io<int> AttributesOf(const Descriptor& directory, const std::string& name, const Io<Status>& status) {
  if (!status) return status.Error();
  if (S_ISDIR(status->st_mode)) return Attribute::Directory;
  return CheckWritable(directory, name, status) ? Attribute::Archive
                                                : Attribute::Archive | Attribute::ReadOnly;
}

Io<int> AttributesOf(const Place& place) {
  return AttributesOf(*place.directory, place.name, StatusOf(place));
}

// Some file systems cannot sync some things, and say so with EINVAL.
// On network disks a signal can cut a sync short, and that is no failure.
Io<> SyncToDisk(const Descriptor& file) {
  while (fsync(file.Get()) != 0 && errno != EINVAL)
    if (errno != EINTR) return LastError();
  return {};
}

Io<> SyncDirectory(const Descriptor& directory) {
  const Descriptor opened = Opened(directory);
  return opened ? SyncToDisk(opened) : Io<>();
}

struct OpenedFile {
  Descriptor file;
  Status status;
};

// O_NONBLOCK means nothing to a plain file, but keeps a FIFO in a file's place from holding the program.
// A link in the place, swapped in since the place was reached, is refused.
Io<OpenedFile> OpenPlainFile(const Descriptor& directory, const std::string& name, int flags) {
  Descriptor file(openat(directory.Get(), name.c_str(),
                         flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, kNewFileMode));
  if (!file) return errno == ELOOP || errno == ENXIO ? IoError::AccessDenied : LastError();
  Status status{};
  if (fstat(file.Get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return IoError::AccessDenied;
  return OpenedFile{std::move(file), status};
}

Io<OpenedFile> OpenPlainFile(const Place& place, int flags) {
  return OpenPlainFile(*place.directory, place.name, flags);
}

// Opened to be written: refused when the file that was opened is read-only.
Io<OpenedFile> OpenWritable(const Place& place, int flags) {
  Io<OpenedFile> opened = OpenPlainFile(place, flags);
  if (opened && !MayBeWritten(opened->status)) return IoError::AccessDenied;
  return opened;
}

// What a file that replaces another takes from it.
struct Ownership {
  mode_t permissions;
  uid_t owner;
  gid_t group;
};

// The ownership of the plain file that stands at the place now, which must be one that may be replaced;
// nothing when the place is free.
Io<std::optional<Ownership>> OwnershipAt(const Place& place) {
  const Io<OpenedFile> opened = OpenWritable(place, O_WRONLY);
  if (!opened) {
    if (opened.Error() == IoError::FileNotFound) return std::optional<Ownership>();
    return opened.Error();
  }
  const Status& status = opened->status;
  return std::optional(Ownership{status.st_mode & kKeptPermissions, status.st_uid, status.st_gid});
}

// Only root may give a file away, and a DOS disk has neither owners nor modes: neither can fail the job.
void TakeOwnership(const Descriptor& file, const std::optional<Ownership>& ownership) {
  if (!ownership) return;
  Ignore(OutcomeOf(fchown(file.Get(), ownership->owner, ownership->group)));
  Ignore(OutcomeOf(fchmod(file.Get(), ownership->permissions)));
}

std::string RandomName() {
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name;
  for (int count = 0; count < kNameLength; ++count) name += kNameCharacters[pick(source)];
  return name;
}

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

class HostFile : public File {
 public:
  HostFile(Descriptor file, std::int64_t opened_size) : file_(std::move(file)), opened_size_(opened_size) {}

  Io<std::size_t> ReadAt(std::int64_t position, std::span<char> bytes) override {
    if (position < 0) return IoError::ReadPastEnd;
    std::span<char> rest = bytes;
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

  Io<> WriteAt(std::int64_t position, std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t count = pwrite(file_.Get(), bytes.data(), bytes.size(), position);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return count == 0 ? IoError::DiskFull : LastError();
      bytes.remove_prefix(count);
      position += count;
    }
    return {};
  }

  Io<std::int64_t> Size() override {
    Status status{};
    if (fstat(file_.Get(), &status) != 0) return LastError();
    return status.st_size;
  }

  Io<std::int64_t> OpenedSize() override { return opened_size_; }

  Io<> Truncate(std::int64_t size) override { return OutcomeOf(ftruncate(file_.Get(), size)); }

  Io<std::int64_t> ModifiedTime() override {
    Status status{};
    if (fstat(file_.Get(), &status) != 0) return LastError();
    return status.st_mtime;
  }

  Io<> SetModifiedTime(std::int64_t time) override {
    const std::array<timespec, 2> accessed_and_modified{{{0, UTIME_OMIT}, {time, 0}}};
    return OutcomeOf(futimens(file_.Get(), accessed_and_modified.data()));
  }

  Io<> Sync() override { return SyncToDisk(file_); }
  Io<> Commit() override { return Sync(); }

 protected:
  const Descriptor& Handle() const { return file_; }

 private:
  Descriptor file_;
  std::int64_t opened_size_;
};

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

// A file that its owner may write, or any that root may, needs no asking before it is erased: whatever else
// would refuse to write it, a read-only disk or an immutable file, refuses the erasing too.
bool ErasableUnasked(const Status& status) {
  static const uid_t user = geteuid();
  return MayBeWritten(status) && (user == 0 || (status.st_uid == user && (status.st_mode & S_IWUSR) != 0));
}

// The place as reached with its last link kept: a link is erased as the link.
Io<> EraseEntry(const Place& place) {
  const Io<Status> status = StatusOf(place);
  if (!status) return status.Error();
  if (!S_ISLNK(status->st_mode) && !ErasableUnasked(*status))
    if (const Io<> writable = CheckWritable(*place.directory, place.name, status); !writable) return writable;
  return OutcomeOf(unlinkat(place.directory->Get(), place.name.c_str(), 0));
}

// Whether a host name is spelled as a new file of that DOS name would be.
bool InCapitals(const std::string& host_name) { return ToUtf8(IntlUpcase(FromUtf8(host_name))) == host_name; }

// The place is the file behind any symbolic link, so it is that file which is replaced, not the link.
Io<std::unique_ptr<File>> OpenReplacement(Place target) {
  const Io<std::optional<Ownership>> ownership = OwnershipAt(target);
  if (!ownership) return ownership.Error();
  Io<WorkFile> work = MakeWorkFile(*target.directory, target.name);
  if (!work) return work.Error();
  return {std::make_unique<Replacement>(*std::move(work), std::move(target), *ownership)};
}

}  // namespace

namespace {

class HostFolder : public Folder {
 public:
  HostFolder(const Drives& drives, std::unique_ptr<Drives::Hold> hold, FileId id)
      : drives_(drives), hold_(std::move(hold)), id_(id) {}

  FileId Identity() const override { return id_; }

  Io<std::vector<DirEntry>> List() override {
    const Io<std::vector<std::string>> names = HostNames(Here());
    if (!names) return names.Error() == IoError::FileNotFound ? IoError::PathNotFound : names.Error();
    std::vector<DirEntry> entries;
    for (const std::string& name : *names) {
      // A name that DOS would read as a path could lead whoever uses the listing out of the directory.
      if (name.find_first_of("\\:") != std::string::npos) continue;
      const Io<Status> status = StatusOf(Here(), name);
      if (!status) continue;
      const bool is_link = S_ISLNK(status->st_mode);
      const Io<int> attribute = is_link ? LinkAttributes(name) : AttributesOf(Here(), name, status);
      if (attribute) entries.push_back({IntlUpcase(FromUtf8(name)), *attribute, is_link, name});
    }
    return entries;
  }

  Io<> Erase(const DirEntry& entry) override {
    const Io<Status> status = StatusOf(Here(), entry.spelling);
    if (!status) return status.Error();
    if (S_ISDIR(status->st_mode)) return IoError::AccessDenied;
    if (!S_ISLNK(status->st_mode))
      if (const Io<> writable = CheckWritable(Here(), entry.spelling, status); !writable) return writable;
    return OutcomeOf(unlinkat(Here().Get(), entry.spelling.c_str(), 0));
  }

  Io<std::unique_ptr<Folder>> Enter(const DirEntry& entry) override {
    Io<std::unique_ptr<Drives::Hold>> hold = drives_.HoldEntry(*hold_, entry.spelling);
    if (!hold) return hold.Error();
    const Io<FileId> id = IdentityOf(*(*hold)->Walk().Here());
    if (!id) return id.Error();
    return {std::make_unique<HostFolder>(drives_, *std::move(hold), *id)};
  }

  Io<> RemoveDirectory(const DirEntry& entry) override {
    return OutcomeOf(unlinkat(Here().Get(), entry.spelling.c_str(), AT_REMOVEDIR));
  }

 private:
  const Descriptor& Here() const { return *hold_->Walk().Here(); }

  // A link has the attributes of what it leads to, which must lie on the drive.
  Io<int> LinkAttributes(const std::string& name) const {
    const Io<Place> place = hold_->Walk().ReachEntry(name, LastLink::Follow);
    if (!place) return place.Error();
    return AttributesOf(*place);
  }

  const Drives& drives_;
  std::unique_ptr<Drives::Hold> hold_;
  FileId id_;
};

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: return O_RDONLY;
    case OpenMode::Update: return O_RDWR;
    default: return O_RDWR | O_CREAT;
  }
}

}  // namespace

Io<std::unique_ptr<File>> HostFiles::Open(std::string_view path, OpenMode mode) {
  if (mode == OpenMode::Renew) return Renew(path);
  if (mode == OpenMode::Read || mode == OpenMode::Update)
    if (Io<std::unique_ptr<File>> file = OpenInCapitals(path, mode)) return file;
  Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  if (mode == OpenMode::Replace) return OpenReplacement(*std::move(place));

  Io<OpenedFile> opened =
      mode == OpenMode::Read ? OpenPlainFile(*place, OpenFlags(mode)) : OpenWritable(*place, OpenFlags(mode));
  if (!opened) return opened.Error();
  // A file to create is emptied only once it is known that it may be written.
  if (mode == OpenMode::Create && opened->status.st_size > 0)
    if (const Io<> emptied = OutcomeOf(ftruncate(opened->file.Get(), 0)); !emptied) return emptied.Error();
  const std::int64_t size = mode == OpenMode::Create ? 0 : opened->status.st_size;
  return {std::make_unique<HostFile>(std::move(opened->file), size)};
}

// A file in capitals, as every file that the suite made is, is opened at once where it stands. What that
// cannot open is left to the walk, which looks at the name first, to find another spelling, follow a link or
// give the reason.
Io<std::unique_ptr<File>> HostFiles::OpenInCapitals(std::string_view path, OpenMode mode) {
  const Io<Place> place = drives_.ReachInCapitals(path);
  if (!place) return place.Error();
  Io<OpenedFile> opened =
      mode == OpenMode::Read ? OpenPlainFile(*place, OpenFlags(mode)) : OpenWritable(*place, OpenFlags(mode));
  if (!opened) return opened.Error();
  return {std::make_unique<HostFile>(std::move(opened->file), opened->status.st_size)};
}

// A file in capitals, as every file that the suite made is, is erased and made anew in one look at its name:
// no spelling then stands beside the new file that did not stand beside the old. A name that is free or
// spelled otherwise is erased, if it may be, and the file made as one to create, each with a walk of its own.
// So is a name where another process makes a file between the erasing and the making.
Io<std::unique_ptr<File>> HostFiles::Renew(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  if (place && place->status && InCapitals(place->name) && EraseEntry(*place)) {
    Io<OpenedFile> made = OpenPlainFile(*place, O_RDWR | O_CREAT | O_EXCL);
    if (made && !MayBeWritten(made->status)) return IoError::AccessDenied;
    if (made) return {std::make_unique<HostFile>(std::move(made->file), 0)};
    if (errno != EEXIST) return made.Error();
  } else {
    Ignore(Erase(path));
  }
  return Open(path, OpenMode::Create);
}

Io<int> HostFiles::Attributes(std::string_view path) {
  const Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  return AttributesOf(*place);
}

Io<std::vector<DirEntry>> HostFiles::List(std::string_view directory) {
  const Io<std::unique_ptr<Folder>> folder = OpenFolder(directory);
  if (!folder) return folder.Error();
  return (*folder)->List();
}

Io<std::unique_ptr<Folder>> HostFiles::OpenFolder(std::string_view directory) {
  Io<std::unique_ptr<Drives::Hold>> hold = drives_.HoldDirectory(directory);
  if (!hold) return hold.Error();
  const Io<FileId> id = IdentityOf(*(*hold)->Walk().Here());
  if (!id) return id.Error();
  return {std::make_unique<HostFolder>(drives_, *std::move(hold), *id)};
}

Io<FileId> HostFiles::Identity(std::string_view path) {
  const Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  const Io<Status> status = StatusOf(*place);
  if (!status) return status.Error();
  return IdOf(*status);
}

bool HostFiles::IsPlainFile(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  const Io<Status> status = place ? StatusOf(*place) : Io<Status>(place.Error());
  return status && S_ISREG(status->st_mode);
}

Io<> HostFiles::Erase(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  if (!place) return place.Error();
  return EraseEntry(*place);
}

Io<> HostFiles::RemoveDirectory(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  if (!place) return place.Error();
  return OutcomeOf(unlinkat(place->directory->Get(), place->name.c_str(), AT_REMOVEDIR));
}

// The directory is made by this run under a name that it alone picked, so nothing can have stood in its way.
Io<std::string> HostFiles::MakePrivateDirectory(std::string_view directory) {
  const Io<Place> place = drives_.Reach(directory);
  if (!place) return place.Error();
  const Descriptor parent(
      openat(place->directory->Get(), place->name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!parent) return LastError();
  std::string path(directory);
  if (!path.ends_with('\\') && !path.ends_with('/')) path += '\\';
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = RandomName();
    if (mkdirat(parent.Get(), name.c_str(), S_IRWXU) == 0) return path.append(name).append(1, '\\');
    if (errno != EEXIST) return LastError();
  }
  return IoError::AccessDenied;
}

// A source that is a link is moved as the link, once it is known to lead to a file on the drive; what it
// leads to is left as it is. A plain file takes the ownership of the file that it replaces.
Io<> HostFiles::Rename(std::string_view source, std::string_view target) {
  const Io<Place> from = drives_.Reach(source, LastLink::Keep);
  if (!from) return from.Error();
  const Io<Place> to = drives_.Reach(target);
  if (!to) return to.Error();
  const Io<Status> status = StatusOf(*from);
  if (!status) return status.Error();
  const bool is_link = S_ISLNK(status->st_mode);
  const Io<Place> contents = is_link ? drives_.Reach(source) : from;
  if (!contents) return contents.Error();
  const Io<OpenedFile> file = OpenPlainFile(*contents, O_RDONLY);
  if (!file) return file.Error();
  const Io<std::optional<Ownership>> ownership = OwnershipAt(*to);
  if (!ownership) return ownership.Error();

  if (!is_link) TakeOwnership(file->file, *ownership);
  if (const Io<> synced = SyncToDisk(file->file); !synced) return synced;
  if (renameat(from->directory->Get(), from->name.c_str(), to->directory->Get(), to->name.c_str()) != 0)
    return LastError();
  return SyncDirectory(*to->directory);
}

Io<std::int64_t> HostFiles::FreeSpace(std::string_view path) {
  const Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  const Descriptor file(
      openat(place->directory->Get(), place->name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct statvfs disk {};
  if (fstatvfs(file ? file.Get() : place->directory->Get(), &disk) != 0) return LastError();
  return static_cast<std::int64_t>(disk.f_bavail * disk.f_frsize);
}

bool HostFiles::SameFile(std::string_view first, std::string_view second) {
  const Io<Place> one = drives_.Reach(first);
  const Io<Place> other = drives_.Reach(second);
  if (!one || !other) return false;
  const Io<Status> a = StatusOf(*one);
  const Io<Status> b = StatusOf(*other);
  return a && b ? IdOf(*a) == IdOf(*b) : one->host_path == other->host_path;
}

}  // namespace kv
