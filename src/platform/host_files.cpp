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

// New contents wait under the file's name and this. No DOS name has two dots, so none is in the way.
constexpr std::string_view kWorkSuffix = ".SWAP.TMP";

// A private directory's name: letters and digits at random, as many as a DOS name can have.
constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kNameLength = 8;
constexpr int kNameAttempts = 100;

// The status of a name in a directory: a link there is not followed.
Io<Status> StatusOf(const Descriptor& directory, const std::string& name) {
  Status status{};
  if (fstatat(directory.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return LastError();
  return status;
}

Io<Status> StatusOf(const Place& place) { return StatusOf(place.directory, place.name); }

// A directory held for paths only cannot be synced or listed; this opens it for that.
Descriptor Opened(const Descriptor& directory) {
  return Descriptor(openat(directory.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Succeeds for a file that may be written, and for a name that is still free.
Io<> CheckWritable(const Descriptor& directory, const std::string& name) {
  const Io<Status> status = StatusOf(directory, name);
  if (!status) return {};
  if (!S_ISREG(status->st_mode) || (status->st_mode & kAnyWrite) == 0) return IoError::AccessDenied;
  return OutcomeOf(faccessat(directory.Get(), name.c_str(), W_OK, AT_SYMLINK_NOFOLLOW));
}

Io<> CheckWritable(const Place& place) { return CheckWritable(place.directory, place.name); }

Io<int> AttributesOf(const Descriptor& directory, const std::string& name) {
  const Io<Status> status = StatusOf(directory, name);
  if (!status) return status.Error();
  if (S_ISDIR(status->st_mode)) return Attribute::Directory;
  return CheckWritable(directory, name) ? Attribute::Archive : Attribute::Archive | Attribute::ReadOnly;
}

// Some file systems cannot sync some things, and say so with EINVAL.
// On network disks a signal can cut a sync short, and that is no failure.
Io<> SyncToDisk(const Descriptor& file) {
  while (fsync(file.Get()) != 0 && errno != EINVAL)
    if (errno != EINTR) return LastError();
  return {};
}

// Puts an open file, found at `source`, in the target's place. Whenever the power fails, the target is the
// old file or the new.
Io<> RenameOver(const Descriptor& file, const Place& source, const Place& target) {
  if (const Io<Status> old = StatusOf(target)) {
    // Only root may give a file away, and a DOS disk has neither owners nor modes.
    Ignore(OutcomeOf(fchown(file.Get(), old->st_uid, old->st_gid)));
    Ignore(OutcomeOf(fchmod(file.Get(), old->st_mode & ALLPERMS)));
  }
  if (const Io<> synced = SyncToDisk(file); !synced) return synced;
  if (renameat(source.directory.Get(), source.name.c_str(), target.directory.Get(), target.name.c_str()) != 0)
    return LastError();
  const Descriptor directory = Opened(target.directory);
  return directory ? SyncToDisk(directory) : Io<>();
}

// O_NONBLOCK means nothing to a plain file, but keeps a FIFO in a file's place from holding the program.
// A link in the place, swapped in since the place was reached, is refused.
Io<Descriptor> OpenPlainFile(const Place& place, int flags) {
  Descriptor file(openat(place.directory.Get(), place.name.c_str(),
                         flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, kNewFileMode));
  Status status{};
  if (!file && errno == ELOOP) return IoError::AccessDenied;
  if (!file || fstat(file.Get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return IoError::AccessDenied;
  return file;
}

class HostFile : public File {
 public:
  explicit HostFile(Descriptor file) : file_(std::move(file)) {}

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
};

class Replacement : public HostFile {
 public:
  Replacement(Descriptor file, Place work, Place target)
      : HostFile(std::move(file)), work_(std::move(work)), target_(std::move(target)) {}
  ~Replacement() override {
    if (!in_place_) unlinkat(work_.directory.Get(), work_.name.c_str(), 0);
  }

  Io<> Commit() override {
    if (in_place_) return HostFile::Commit();
    const Io<> renamed = RenameOver(Handle(), work_, target_);
    in_place_ = static_cast<bool>(renamed);
    return renamed;
  }

 private:
  Place work_;
  Place target_;
  bool in_place_ = false;
};

// The place is the file behind any symbolic link, so it is that file which is replaced, not the link.
Io<std::unique_ptr<File>> OpenReplacement(Place target) {
  Place work{Descriptor(dup(target.directory.Get())), target.name + std::string(kWorkSuffix), ""};
  if (!work.directory) return LastError();
  unlinkat(work.directory.Get(), work.name.c_str(), 0);  // left by a run that was killed
  Io<Descriptor> file = OpenPlainFile(work, O_RDWR | O_CREAT | O_EXCL);
  if (!file) return file.Error();
  return {std::make_unique<Replacement>(*std::move(file), std::move(work), std::move(target))};
}

std::string RandomName() {
  std::random_device source;
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name;
  for (int count = 0; count < kNameLength; ++count) name += kNameCharacters[pick(source)];
  return name;
}

int OpenFlags(OpenMode mode) {
  if (mode == OpenMode::Read) return O_RDONLY;
  return mode == OpenMode::Update ? O_RDWR : O_RDWR | O_CREAT | O_TRUNC;
}

}  // namespace

Io<std::unique_ptr<File>> HostFiles::Open(std::string_view path, OpenMode mode) {
  Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  if (mode != OpenMode::Read)
    if (const Io<> writable = CheckWritable(*place); !writable) return writable.Error();
  if (mode == OpenMode::Replace) return OpenReplacement(*std::move(place));

  Io<Descriptor> file = OpenPlainFile(*place, OpenFlags(mode));
  if (!file) return file.Error();
  return {std::make_unique<HostFile>(*std::move(file))};
}

Io<int> HostFiles::Attributes(std::string_view path) {
  const Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  return AttributesOf(place->directory, place->name);
}

Io<std::vector<DirEntry>> HostFiles::List(std::string_view directory) {
  const Io<Place> place = drives_.Reach(directory);
  if (!place) return place.Error();
  const Descriptor handle(
      openat(place->directory.Get(), place->name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  const Io<std::vector<std::string>> names =
      handle ? HostNames(handle) : Io<std::vector<std::string>>(LastError());
  if (!names) return names.Error() == IoError::FileNotFound ? IoError::PathNotFound : names.Error();

  std::vector<DirEntry> entries;
  for (const std::string& name : *names) {
    // A name that DOS would read as a path could lead whoever uses the listing out of the directory.
    if (name.find_first_of("\\:") != std::string::npos) continue;
    std::string dos_name = IntlUpcase(FromUtf8(name));
    const Io<Status> status = StatusOf(handle, name);
    if (!status) continue;
    const bool is_link = S_ISLNK(status->st_mode);
    // A link is listed as what it leads to, and not at all when that lies outside the drive.
    const Io<int> attribute =
        is_link ? Attributes(std::string(directory) + '\\' + dos_name) : AttributesOf(handle, name);
    if (attribute) entries.push_back({std::move(dos_name), *attribute, is_link});
  }
  return entries;
}

Io<> HostFiles::Erase(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  if (!place) return place.Error();
  const Io<Status> status = StatusOf(*place);
  if (!status) return status.Error();
  if (!S_ISLNK(status->st_mode))
    if (const Io<> writable = CheckWritable(*place); !writable) return writable;
  return OutcomeOf(unlinkat(place->directory.Get(), place->name.c_str(), 0));
}

Io<> HostFiles::RemoveDirectory(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  if (!place) return place.Error();
  return OutcomeOf(unlinkat(place->directory.Get(), place->name.c_str(), AT_REMOVEDIR));
}

// The directory is made by this run under a name that it alone picked, so nothing can have stood in its way.
Io<std::string> HostFiles::MakePrivateDirectory(std::string_view directory) {
  const Io<Place> place = drives_.Reach(directory);
  if (!place) return place.Error();
  const Descriptor parent(
      openat(place->directory.Get(), place->name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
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

// A source that is a link is moved as the link, once it is known to lead to a file on the drive.
Io<> HostFiles::Rename(std::string_view source, std::string_view target) {
  const Io<Place> from = drives_.Reach(source, LastLink::Keep);
  if (!from) return from.Error();
  const Io<Place> to = drives_.Reach(target);
  if (!to) return to.Error();
  const Io<Place> contents = drives_.Reach(source);
  if (!contents) return contents.Error();
  const Io<Descriptor> file = OpenPlainFile(*contents, O_RDONLY);
  if (!file) return file.Error();
  if (const Io<> writable = CheckWritable(*to); !writable) return writable;
  return RenameOver(*file, *from, *to);
}

Io<std::int64_t> HostFiles::FreeSpace(std::string_view path) {
  const Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  const Descriptor file(openat(place->directory.Get(), place->name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct statvfs disk {};
  if (fstatvfs(file ? file.Get() : place->directory.Get(), &disk) != 0) return LastError();
  return static_cast<std::int64_t>(disk.f_bavail * disk.f_frsize);
}

bool HostFiles::SameFile(std::string_view first, std::string_view second) {
  const Io<Place> one = drives_.Reach(first);
  const Io<Place> other = drives_.Reach(second);
  if (!one || !other) return false;
  const Io<Status> a = StatusOf(*one);
  const Io<Status> b = StatusOf(*other);
  return a && b ? a->st_dev == b->st_dev && a->st_ino == b->st_ino : one->host_path == other->host_path;
}

}  // namespace kv
