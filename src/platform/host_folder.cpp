/*
 * Lists, erases and enters what one directory holds, working from a held descriptor. FolderOf
 * takes over the hold and reads the directory's identity once, and Enter goes through it again for
 * a subdirectory. The operations on an entry use its host spelling, so they need the entry as List
 * gave it.
 */
#include "platform/host_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/code_page.h"
#include "platform/dos_permissions.h"

namespace kv {
namespace {

class HostFolder : public Folder {
 public:
  HostFolder(const Drives& drives, std::unique_ptr<Drives::Hold> hold, FileId id)
      : drives_(drives), hold_(std::move(hold)), id_(id) {}

  FileId Identity() const override { return id_; }

  Io<std::vector<DirEntry>> List() override {
    const Io<std::vector<std::string>> names = HostNames(Here());
    // Here the missing thing is the directory itself, not a file in it.
    if (!names) return names.Error() == IoError::FileNotFound ? IoError::PathNotFound : names.Error();
    std::vector<DirEntry> entries;
    for (const std::string& name : *names) {
      // A name that DOS would read as a path could lead whoever uses the listing out of the directory.
      if (name.find_first_of("\\:") != std::string::npos) continue;
      const Io<FileStatus> status = StatusAt(Here(), name);
      // An entry that vanished since the names were read is left out and does not fail the
      // listing.
      if (!status) continue;
      const bool is_link = S_ISLNK(status->st_mode);
      const Io<int> attribute = is_link ? LinkAttributes(name) : AttributesOf(Here(), name, status);
      // Host names a.txt and A.TXT both show as A.TXT, so the spelling goes along to tell them
      // apart.
      if (attribute) entries.push_back({IntlUpcase(FromUtf8(name)), *attribute, is_link, name});
    }
    return entries;
  }

  Io<> Erase(const DirEntry& entry) override {
    return EraseEntry(Here(), entry.spelling, StatusAt(Here(), entry.spelling));
  }

  Io<std::unique_ptr<Folder>> Enter(const DirEntry& entry) override {
    return FolderOf(drives_, drives_.HoldEntry(*hold_, entry.spelling));
  }

  Io<> RemoveDirectory(const DirEntry& entry) override {
    // With this flag a directory that still has entries is refused, and so is a link to a
    // directory.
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

}  // namespace

Io<std::unique_ptr<Folder>> FolderOf(const Drives& drives, Io<std::unique_ptr<Drives::Hold>> hold) {
  if (!hold) return hold.Error();
  // Read before the hold is moved into the folder below.
  const Io<FileId> id = IdentityOf(*(*hold)->Walk().Here());
  if (!id) return id.Error();
  return {std::make_unique<HostFolder>(drives, *std::move(hold), *id)};
}

}  // namespace kv
