#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "platform/code_page.h"
#include "platform/descriptor.h"

namespace kv {
namespace {

using Status = struct stat;

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// New contents wait under the file's name and this. No DOS name has two dots, so none is in the way.
constexpr std::string_view kWorkSuffix = ".SWAP.TMP";

Io<Status> StatusOf(const std::string& path) {
  Status status{};
  if (stat(path.c_str(), &status) != 0) return LastError();
  return status;
}

bool IsLink(const std::string& path) {
  Status status{};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::string ParentOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// Succeeds for a file that may be written, and for a name that is still free.
Io<> CheckWritable(const std::string& path) {
  const Io<Status> status = StatusOf(path);
  if (!status) return {};
  if (!S_ISREG(status->st_mode) || (status->st_mode & kAnyWrite) == 0) return IoError::AccessDenied;
  return OutcomeOf(access(path.c_str(), W_OK));
}

Io<int> AttributesOf(const std::string& path) {
  const Io<Status> status = StatusOf(path);
  if (!status) return status.Error();
  if (S_ISDIR(status->st_mode)) return Attribute::Directory;
  return CheckWritable(path) ? Attribute::Archive : Attribute::Archive | Attribute::ReadOnly;
}

// Some file systems cannot sync some things, and say so with EINVAL.
// On network disks a signal can cut a sync short, and that is no failure.
Io<> SyncToDisk(const Descriptor& file) {
  while (fsync(file.Get()) != 0 && errno != EINVAL)
    if (errno != EINTR) return LastError();
  return {};
}

// Puts an open file in the target's place. Whenever the power fails, the target is the old file or the new.
Io<> RenameOver(const Descriptor& file, const std::string& source, const std::string& target) {
  if (const Io<Status> old = StatusOf(target)) {
    // Only root may give a file away, and a DOS disk has neither owners nor modes.
    Ignore(OutcomeOf(fchown(file.Get(), old->st_uid, old->st_gid)));
    Ignore(OutcomeOf(fchmod(file.Get(), old->st_mode & ALLPERMS)));
  }
  if (const Io<> synced = SyncToDisk(file); !synced) return synced;
  if (rename(source.c_str(), target.c_str()) != 0) return LastError();
  const Descriptor directory(open(ParentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return directory ? SyncToDisk(directory) : Io<>();
}

// O_NONBLOCK means nothing to a plain file, but keeps a FIFO in a file's place from holding the program.
Io<Descriptor> OpenPlainFile(const std::string& path, int flags) {
  Descriptor file(open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, kNewFileMode));
  Status status{};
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
  Replacement(Descriptor file, std::string work_path, std::string target)
      : HostFile(std::move(file)), work_path_(std::move(work_path)), target_(std::move(target)) {}
  ~Replacement() override {
    if (!in_place_) unlink(work_path_.c_str());
  }

  Io<> Commit() override {
    if (in_place_) return HostFile::Commit();
    const Io<> renamed = RenameOver(Handle(), work_path_, target_);
    in_place_ = static_cast<bool>(renamed);
    return renamed;
  }

 private:
  std::string work_path_;
  std::string target_;
  bool in_place_ = false;
};

// It is the file behind a symbolic link that is replaced, not the link.
Io<std::unique_ptr<File>> OpenReplacement(const std::string& path) {
  const std::string target = RealPath(path);
  const std::string work_path = target + std::string(kWorkSuffix);
  unlink(work_path.c_str());  // left by a run that was killed
  Io<Descriptor> file = OpenPlainFile(work_path, O_RDWR | O_CREAT | O_EXCL);
  if (!file) return file.Error();
  return {std::make_unique<Replacement>(*std::move(file), work_path, target)};
}

int OpenFlags(OpenMode mode) {
  if (mode == OpenMode::Read) return O_RDONLY;
  return mode == OpenMode::Update ? O_RDWR : O_RDWR | O_CREAT | O_TRUNC;
}

}  // namespace

Io<std::unique_ptr<File>> HostFiles::Open(std::string_view path, OpenMode mode) {
  const Io<std::string> host_path = drives_.HostPath(path);
  if (!host_path) return host_path.Error();
  if (mode != OpenMode::Read)
    if (const Io<> writable = CheckWritable(*host_path); !writable) return writable.Error();
  if (mode == OpenMode::Replace) return OpenReplacement(*host_path);

  Io<Descriptor> file = OpenPlainFile(*host_path, OpenFlags(mode));
  if (!file) return file.Error();
  return {std::make_unique<HostFile>(*std::move(file))};
}

Io<int> HostFiles::Attributes(std::string_view path) {
  const Io<std::string> host_path = drives_.HostPath(path);
  if (!host_path) return host_path.Error();
  return AttributesOf(*host_path);
}

Io<std::vector<DirEntry>> HostFiles::List(std::string_view directory) {
  const Io<std::string> host_path = drives_.HostPath(directory);
  if (!host_path) return host_path.Error();
  const Io<std::vector<std::string>> names = HostNames(*host_path);
  if (!names) return names.Error() == IoError::FileNotFound ? IoError::PathNotFound : names.Error();

  std::vector<DirEntry> entries;
  for (const std::string& name : *names) {
    // A name that DOS would read as a path could lead whoever uses the listing out of the directory.
    if (name.find_first_of("\\:") != std::string::npos) continue;
    const std::string path = *host_path + '/' + name;
    if (const Io<int> attribute = AttributesOf(path))
      entries.push_back({IntlUpcase(FromUtf8(name)), *attribute, IsLink(path)});
  }
  return entries;
}

Io<> HostFiles::Erase(std::string_view path) {
  const Io<std::string> host_path = drives_.HostPath(path);
  if (!host_path) return host_path.Error();
  if (!IsLink(*host_path))
    if (const Io<> writable = CheckWritable(*host_path); !writable) return writable;
  return OutcomeOf(unlink(host_path->c_str()));
}

Io<> HostFiles::RemoveDirectory(std::string_view path) {
  const Io<std::string> host_path = drives_.HostPath(path);
  if (!host_path) return host_path.Error();
  return OutcomeOf(rmdir(host_path->c_str()));
}

Io<> HostFiles::Rename(std::string_view source, std::string_view target) {
  const Io<std::string> from = drives_.HostPath(source);
  if (!from) return from.Error();
  const Io<std::string> to = drives_.HostPath(target);
  if (!to) return to.Error();
  const Io<Descriptor> file = OpenPlainFile(*from, O_RDONLY);
  if (!file) return file.Error();
  if (const Io<> writable = CheckWritable(*to); !writable) return writable;
  return RenameOver(*file, *from, RealPath(*to));
}

Io<std::int64_t> HostFiles::FreeSpace(std::string_view path) {
  const Io<std::string> host_path = drives_.HostPath(path);
  if (!host_path) return host_path.Error();
  struct statvfs disk {};
  if (statvfs(host_path->c_str(), &disk) != 0 && statvfs(ParentOf(*host_path).c_str(), &disk) != 0)
    return LastError();
  return static_cast<std::int64_t>(disk.f_bavail * disk.f_frsize);
}

bool HostFiles::SameFile(std::string_view first, std::string_view second) {
  const Io<std::string> one = drives_.HostPath(first);
  const Io<std::string> other = drives_.HostPath(second);
  if (!one || !other) return false;
  const Io<Status> a = StatusOf(*one);
  const Io<Status> b = StatusOf(*other);
  return a && b ? a->st_dev == b->st_dev && a->st_ino == b->st_ino : *one == *other;
}

}  // namespace kv
