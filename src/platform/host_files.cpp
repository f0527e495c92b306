#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "platform/code_page.h"
#include "platform/dos_permissions.h"
#include "platform/host_file.h"
#include "platform/host_folder.h"
#include "platform/private_folder.h"
#include "platform/replacement.h"

namespace kv {
namespace {

FileId IdOf(const FileStatus& status) { return {status.st_dev, status.st_ino}; }

// Whether a host name is spelled as a new file of that DOS name would be.
bool InCapitals(const std::string& host_name) { return ToUtf8(IntlUpcase(FromUtf8(host_name))) == host_name; }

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
  return FolderOf(drives_, drives_.HoldDirectory(directory));
}

Io<FileId> HostFiles::Identity(std::string_view path) {
  const Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  const Io<FileStatus> status = StatusOf(*place);
  if (!status) return status.Error();
  return IdOf(*status);
}

bool HostFiles::IsPlainFile(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  const Io<FileStatus> status = place ? StatusOf(*place) : Io<FileStatus>(place.Error());
  return status && S_ISREG(status->st_mode);
}

Io<> HostFiles::Erase(std::string_view path) {
  const Io<Place> place = drives_.Reach(path, LastLink::Keep);
  if (!place) return place.Error();
  return EraseEntry(*place);
}

Io<std::unique_ptr<PrivateFolder>> HostFiles::MakePrivateFolder(std::string_view directory) {
  return kv::MakePrivateFolder(drives_, directory);
}

// A source that is a link is moved as the link, once it is known to lead to a file on the drive; what it
// leads to is left as it is. A file is moved as it is, and changes no other link of it: only where it has
// no other and is the user's own does it take the ownership of the file that it replaces.
Io<> HostFiles::Rename(std::string_view source, std::string_view target) {
  const Io<Place> from = drives_.Reach(source, LastLink::Keep);
  if (!from) return from.Error();
  Io<Place> to = drives_.Reach(target);
  if (!to) return to.Error();
  const Io<FileStatus> status = StatusOf(*from);
  if (!status) return status.Error();
  const bool is_link = S_ISLNK(status->st_mode);
  const Io<Place> contents = is_link ? drives_.Reach(source) : from;
  if (!contents) return contents.Error();
  const Io<OpenedFile> file = OpenPlainFile(*contents, O_RDONLY);
  if (!file) return file.Error();
  const Io<std::optional<Ownership>> ownership = OwnershipAt(*to);
  if (!ownership) return ownership.Error();
  to = AsListed(*std::move(to));

  if (!is_link && file->status.st_nlink == 1 && file->status.st_uid == geteuid())
    TakeOwnership(file->file, *ownership);
  if (const Io<> synced = SyncToDisk(file->file); !synced) return synced;
  if (renameat(from->directory->Get(), from->name.c_str(), to->directory->Get(), to->name.c_str()) != 0)
    return LastError();
  return SyncDirectory(*to->directory);
}

Io<std::int64_t> HostFiles::FreeSpace(std::string_view path) {
  const Io<Place> place = drives_.Reach(path);
  if (!place) return place.Error();
  const Descriptor file = HoldAt(*place->directory, place->name);
  struct statvfs disk {};
  if (fstatvfs(file ? file.Get() : place->directory->Get(), &disk) != 0) return LastError();
  return static_cast<std::int64_t>(disk.f_bavail * disk.f_frsize);
}

bool HostFiles::SameFile(std::string_view first, std::string_view second) {
  const Io<Place> one = drives_.Reach(first);
  const Io<Place> other = drives_.Reach(second);
  if (!one || !other) return false;
  const Io<FileStatus> a = StatusOf(*one);
  const Io<FileStatus> b = StatusOf(*other);
  return a && b ? IdOf(*a) == IdOf(*b) : one->host_path == other->host_path;
}

}  // namespace kv
