/*
 * Finds the host file or directory for a list of names, one name at a time, without handing out a
 * place that lies outside the root directory. Each directory is opened from the handle of the one
 * before, and the handles form a stack that ".." pops. Links are followed here rather than by the
 * kernel: their text is split into names that join the front of the queue. A link may lead out of
 * the root and back in; inside_ keeps the root's index in the stack, or kNowhere, and PlaceOf
 * refuses a place while the walk is outside.
 */
#include "platform/confined_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <limits>
#include <memory>
#include <optional>

#include "platform/code_page.h"
#include "platform/directory_entry.h"

namespace kv {
namespace {

// As many as the kernel follows in one path.
constexpr int kMostLinks = 40;

// The value of inside_ while the walk is outside the root; no index in the stack can equal it.
constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

Io<std::string> LinkText(const Descriptor& directory, const std::string& name) {
  std::array<char, PATH_MAX> text{};
  const ssize_t size = readlinkat(directory.Get(), name.c_str(), text.data(), text.size());
  if (size < 0) return LastError();
  // readlinkat cuts a long text without saying so. One that fills the buffer may have lost its
  // end, and is refused rather than followed to a wrong place.
  if (size == std::ssize(text)) return IoError::PathNotFound;
  return std::string(text.data(), size);
}

// The spelling other than capitals that a directory has for an upper-case DOS name, if any.
std::optional<std::string> OtherSpelling(const Descriptor& directory, const std::string& dos_name) {
  if (const auto spellings = HostNames(directory))
    for (const std::string& spelling : *spellings)
      if (Spells(spelling, dos_name)) return spelling;
  return std::nullopt;
}

Io<std::optional<Place>> Ended(Io<Place> place) {
  if (!place) return place.Error();
  return std::optional<Place>(*std::move(place));
}

}  // namespace

Io<ConfinedWalk> ConfinedWalk::From(HeldDirectory root, std::string root_path) {
  const Io<FileId> id = IdentityOf(*root);
  if (!id) return IoError::NotReady;
  ConfinedWalk walk;
  walk.root_id_ = *id;
  walk.directories_.push_back({std::move(root), std::move(root_path)});
  walk.inside_ = 0;
  return walk;
}

Io<Place> ConfinedWalk::Reach(const std::vector<std::string>& dos_names, LastLink last) const {
  std::deque<Name> names;
  for (const std::string& name : dos_names) names.push_back({name, true});
  // The walk is done on a copy, so this object stays where it stands and can serve as the start of
  // many walks.
  return ConfinedWalk(*this).Walk(std::move(names), last);
}

Io<Place> ConfinedWalk::ReachInCapitals(const std::vector<std::string>& dos_names) const {
  if (dos_names.empty()) return IoError::FileNotFound;
  if (dos_names.size() == 1) return PlaceOf(ToUtf8(dos_names.front()));
  Io<ConfinedWalk> walk = Into({dos_names.begin(), dos_names.end() - 1});
  if (!walk) return walk.Error();
  return walk->PlaceOf(ToUtf8(dos_names.back()));
}

Io<Place> ConfinedWalk::ReachEntry(const std::string& host_name, LastLink last) const {
  return ConfinedWalk(*this).Walk({{host_name, false}}, last);
}

Io<ConfinedWalk> ConfinedWalk::Into(const std::vector<std::string>& dos_names) const {
  ConfinedWalk walk(*this);
  for (const std::string& name : dos_names) walk.names_.push_back({name, true});
  walk.names_.push_back({".", false});  // so that the last name, too, is a directory to enter
  while (!walk.names_.empty()) {
    const Name name = std::move(walk.names_.front());
    walk.names_.pop_front();
    if (const Io<std::optional<Place>> step = walk.Step(name, LastLink::Follow); !step) return step.Error();
  }
  if (!walk.Inside()) return IoError::AccessDenied;
  // The limit on links holds for one walk; the next one, from here, starts its count afresh.
  walk.links_ = 0;
  return walk;
}

Io<ConfinedWalk> ConfinedWalk::IntoEntry(const std::string& host_name) const {
  ConfinedWalk walk(*this);
  Descriptor next = HoldDirectoryAt(*Here(), host_name);
  // A link is not followed here, unlike in Into: it is refused just as a plain file is.
  if (!next) return errno == ENOTDIR || errno == ELOOP ? IoError::AccessDenied : LastError();
  if (const Io<> entered = walk.Enter(std::move(next), HerePath() + '/' + host_name); !entered)
    return entered.Error();
  return walk;
}

Io<Place> ConfinedWalk::Walk(std::deque<Name> names, LastLink last) {
  names_ = std::move(names);
  while (!names_.empty()) {
    const Name name = std::move(names_.front());
    names_.pop_front();
    Io<std::optional<Place>> step = Step(name, last);
    if (!step) return step.Error();
    if (*step) return **std::move(step);
  }
  // The names ran out without a last one to look up, as after ".." or a link whose text ends in a
  // slash. The result is then the directory where the walk stands.
  return PlaceOf(".");
}

Io<std::optional<Place>> ConfinedWalk::Step(const Name& name, LastLink last) {
  if (name.text == "." || name.text.empty()) return std::optional<Place>();
  if (name.text == "..") {
    if (const Io<> climbed = Climb(); !climbed) return climbed.Error();
    return std::optional<Place>();
  }
  // Names out of a link may pass through directories outside the root, but the caller's own names
  // may not. If a link leaves the walk outside, the next of them is refused before anything is
  // looked up.
  if (name.dos && !Inside()) return IoError::AccessDenied;
  if (names_.empty()) return StepLast(name, last);
  if (const Io<> passed = StepThrough(name); !passed) return passed.Error();
  return std::optional<Place>();
}

// A name on the way is nearly always a directory in the spelling asked for, which one call enters. Only
// when it is not does the walk look further: for another spelling, or for a link to follow.
Io<> ConfinedWalk::StepThrough(const Name& name) {
  const Descriptor& here = *Here();
  std::string spelling = name.dos ? ToUtf8(name.text) : name.text;
  // Two rounds at most: the spelling in capitals, then the one that the directory really has. A
  // second ENOENT means that the entry has gone in between, and ends the walk.
  for (bool respelled = false;; respelled = true) {
    Descriptor next = HoldDirectoryAt(here, spelling);
    if (next) return Enter(std::move(next), HerePath() + '/' + spelling);
    if (errno == ENOENT && name.dos && !respelled) {
      std::optional<std::string> other = OtherSpelling(here, name.text);
      if (!other) return IoError::PathNotFound;
      spelling = *std::move(other);
      continue;
    }
    if (errno == ENOENT) return IoError::PathNotFound;
    if (errno != ENOTDIR && errno != ELOOP) return LastError();
    const Io<FileStatus> status = StatusAt(here, spelling);
    if (!status) return IoError::AccessDenied;
    if (S_ISLNK(status->st_mode)) return Follow(spelling);
    // A directory now, where a moment ago there was none: something is being swapped under the walk.
    return S_ISDIR(status->st_mode) ? IoError::AccessDenied : IoError::PathNotFound;
  }
}

Io<std::optional<Place>> ConfinedWalk::StepLast(const Name& name, LastLink last) {
  const Descriptor& here = *Here();
  std::string spelling = name.dos ? ToUtf8(name.text) : name.text;
  Io<FileStatus> status = StatusAt(here, spelling);
  if (!status) {
    if (status.Error() != IoError::FileNotFound) return status.Error();
    std::optional<std::string> other = name.dos ? OtherSpelling(here, name.text) : std::nullopt;
    if (!other) {
      if (through_link_) return IoError::AccessDenied;  // a new file is never made through a link
      return Ended(PlaceOf(std::move(spelling)));
    }
    spelling = *std::move(other);
    status = StatusAt(here, spelling);
    if (!status) return status.Error();
  }
  if (S_ISLNK(status->st_mode) && last == LastLink::Follow) {
    // Only a link in the last place sets this. A link to a directory on the way does not, so a new
    // file can still be named in a directory reached through one, if that lies inside the root.
    through_link_ = true;
    if (const Io<> followed = Follow(spelling); !followed) return followed.Error();
    // No place yet: Follow has put the link's names in the queue, and the last of them comes back
    // to this method.
    return std::optional<Place>();
  }
  return Ended(PlaceOf(std::move(spelling), *status));
}

// The names of the link's text come next, from where the link stands or, for an absolute text, from the
// top of the host's tree.
Io<> ConfinedWalk::Follow(const std::string& link) {
  // Ends a ring of links, too: the 41st link of a walk fails.
  if (++links_ > kMostLinks) return IoError::PathNotFound;
  // The text must be read before Restart, which clears the stack that Here() looks into.
  const Io<std::string> text = LinkText(*Here(), link);
  if (!text) return text.Error();
  if (text->empty()) return IoError::FileNotFound;
  if (text->starts_with('/'))
    if (const Io<> restarted = Restart(); !restarted) return restarted;
  std::vector<Name> parts;
  // The <= lets a slash at the end give one more, empty part: "a/" becomes "a" and "". Step skips
  // the empty part, but "a" is then no longer the last name and must be a directory. The empty
  // part before a leading slash is skipped likewise.
  for (std::size_t start = 0; start <= text->size();) {
    const std::size_t end = std::min(text->find('/', start), text->size());
    parts.push_back({text->substr(start, end - start), false});
    start = end + 1;
  }
  // In front of the names still waiting, since those are meant from where the link leads.
  names_.insert(names_.begin(), parts.begin(), parts.end());
  return {};
}

// Inside the drive, only a link leads back to its root, and a link moves the walk outside first; so only
// outside does the walk need to know where it stands.
Io<> ConfinedWalk::Enter(Descriptor handle, std::string path) {
  bool at_root = false;
  if (!Inside()) {
    const Io<FileId> id = IdentityOf(handle);
    if (!id) return id.Error();
    at_root = *id == root_id_;
  }
  directories_.push_back({std::make_shared<const Descriptor>(std::move(handle)), std::move(path)});
  // Set after the push, so that the index is that of the new entry. From here on the caller's
  // names are allowed again.
  if (at_root) inside_ = directories_.size() - 1;
  return {};
}

Io<> ConfinedWalk::Climb() {
  if (directories_.size() > 1) {
    // Popping the root's own entry takes the walk outside. With the stack "/", "/mnt", "/mnt/c"
    // and inside_ 2, ".." leads to "/mnt" and inside_ becomes kNowhere; popping an entry above the
    // root's changes nothing in it.
    if (inside_ == directories_.size() - 1) inside_ = kNowhere;
    directories_.pop_back();
    return {};
  }
  // Above where the walk started, which only a link can lead to.
  Descriptor parent(openat(Here()->Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent) return LastError();
  std::string path = HerePath();
  // Cuts the last name: "/mnt/c" becomes "/mnt", and "/mnt" becomes "". An empty path has no slash
  // and stays empty.
  path.erase(std::min(path.rfind('/'), path.size()));
  directories_.clear();
  // Must come before Enter, which compares the directory with the root only while the walk is
  // outside.
  inside_ = kNowhere;
  return Enter(std::move(parent), std::move(path));
}

Io<> ConfinedWalk::Restart() {
  Descriptor top(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!top) return LastError();
  directories_.clear();
  inside_ = kNowhere;
  return Enter(std::move(top), "");
}

Io<Place> ConfinedWalk::PlaceOf(std::string name, std::optional<FileStatus> status) const {
  if (!Inside()) return IoError::AccessDenied;
  std::string host_path = HerePath();
  if (name != ".") host_path.append(1, '/').append(name);
  // The top of the host's tree is held as "", so that a slash and a name can be added to any path;
  // by itself it has to be written "/".
  if (host_path.empty()) host_path.push_back('/');
  return Place{Here(), std::move(name), std::move(host_path), status};
}

Io<std::vector<std::string>> HostNames(const Descriptor& directory) {
  Descriptor listing = OpenedForReading(directory);
  if (!listing) return LastError();
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(listing.Get()), closedir);
  if (!stream) return LastError();
  // After success the stream owns the descriptor and closedir closes it, so listing must let go or
  // it would be closed twice. On failure listing still owns it.
  listing.Release();
  std::vector<std::string> names;
  while (const dirent* entry = readdir(stream.get()))
    if (const std::string_view name = entry->d_name; name != "." && name != "..") names.emplace_back(name);
  // The order in which readdir gives names is not fixed. Sorting makes OtherSpelling choose the
  // same one each time: of "Readme" and "readme", the first.
  std::ranges::sort(names);
  return names;
}

bool Spells(std::string_view host_name, std::string_view dos_name) {
  // Only the host's name is put in capitals, so dos_name must come in capitals already.
  return IntlUpcase(FromUtf8(host_name)) == dos_name;
}

Io<FileId> IdentityOf(const Descriptor& handle) {
  FileStatus status{};
  if (fstat(handle.Get(), &status) != 0) return LastError();
  // Inode numbers repeat from one file system to another; only with the device do they tell one
  // directory from another.
  return FileId{status.st_dev, status.st_ino};
}

}  // namespace kv
