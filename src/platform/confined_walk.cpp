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

namespace kv {
namespace {

using Status = struct stat;

// As many as the kernel follows in one path.
constexpr int kMostLinks = 40;

constexpr std::size_t kNowhere = std::numeric_limits<std::size_t>::max();

Io<std::string> LinkText(const Descriptor& directory, const std::string& name) {
  std::array<char, PATH_MAX> text{};
  const ssize_t size = readlinkat(directory.Get(), name.c_str(), text.data(), text.size());
  if (size < 0) return LastError();
  if (size == std::ssize(text)) return IoError::PathNotFound;
  return std::string(text.data(), size);
}

// The spelling that a directory has for an upper-case DOS name, or the name in upper case.
std::string Spelling(const Descriptor& directory, const std::string& dos_name) {
  std::string capitals = ToUtf8(dos_name);
  if (Status status{}; fstatat(directory.Get(), capitals.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
    return capitals;
  if (const auto spellings = HostNames(directory))
    for (const std::string& spelling : *spellings)
      if (Spells(spelling, dos_name)) return spelling;
  return capitals;
}

Io<std::optional<Place>> Ended(Io<Place> place) {
  if (!place) return place.Error();
  return std::optional<Place>(*std::move(place));
}

}  // namespace

Io<ConfinedWalk> ConfinedWalk::From(const std::string& root) {
  // The root itself may be a link: the drive is wherever it leads.
  Descriptor handle(open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  Status status{};
  if (!handle || fstat(handle.Get(), &status) != 0) return IoError::NotReady;
  ConfinedWalk walk;
  walk.root_id_ = {status.st_dev, status.st_ino};
  walk.inside_ = kNowhere;
  if (const Io<> entered = walk.Enter(std::move(handle), root); !entered) return entered.Error();
  return walk;
}

Io<Place> ConfinedWalk::Reach(const std::vector<std::string>& dos_names, LastLink last) {
  for (const std::string& name : dos_names) names_.push_back({name, true});
  while (!names_.empty()) {
    const Name name = std::move(names_.front());
    names_.pop_front();
    Io<std::optional<Place>> step = Step(name, last);
    if (!step) return step.Error();
    if (*step) return **std::move(step);
  }
  return PlaceOf(".");
}

Io<std::optional<Place>> ConfinedWalk::Step(const Name& name, LastLink last) {
  if (name.text == "." || name.text.empty()) return std::optional<Place>();
  if (name.text == "..") {
    if (const Io<> climbed = Climb(); !climbed) return climbed.Error();
    return std::optional<Place>();
  }
  if (name.dos && !Inside()) return IoError::AccessDenied;
  const Descriptor& here = directories_.back().handle;
  const std::string spelling = name.dos ? Spelling(here, name.text) : name.text;
  const bool is_last = names_.empty();

  Status status{};
  if (fstatat(here.Get(), spelling.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return LastError();
    if (!is_last) return IoError::PathNotFound;
    if (through_link_) return IoError::AccessDenied;  // a new file is never made through a link
    return Ended(PlaceOf(spelling));
  }
  if (S_ISLNK(status.st_mode) && !(is_last && last == LastLink::Keep)) {
    through_link_ = through_link_ || is_last;
    if (const Io<> followed = Follow(spelling); !followed) return followed.Error();
    return std::optional<Place>();
  }
  if (is_last) return Ended(PlaceOf(spelling));
  if (!S_ISDIR(status.st_mode)) return IoError::PathNotFound;
  if (const Io<> entered = EnterDirectory(spelling); !entered) return entered.Error();
  return std::optional<Place>();
}

// The names of the link's text come next, from where the link stands or, for an absolute text, from the
// top of the host's tree.
Io<> ConfinedWalk::Follow(const std::string& link) {
  if (++links_ > kMostLinks) return IoError::PathNotFound;
  const Io<std::string> text = LinkText(directories_.back().handle, link);
  if (!text) return text.Error();
  if (text->empty()) return IoError::FileNotFound;
  if (text->starts_with('/'))
    if (const Io<> restarted = Restart(); !restarted) return restarted;
  std::vector<Name> parts;
  for (std::size_t start = 0; start <= text->size();) {
    const std::size_t end = std::min(text->find('/', start), text->size());
    parts.push_back({text->substr(start, end - start), false});
    start = end + 1;
  }
  names_.insert(names_.begin(), parts.begin(), parts.end());
  return {};
}

Io<> ConfinedWalk::EnterDirectory(const std::string& name) {
  const Directory& here = directories_.back();
  Descriptor next(openat(here.handle.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!next) return errno == ELOOP ? IoError::AccessDenied : LastError();  // a link swapped in just now
  return Enter(std::move(next), here.path + '/' + name);
}

Io<> ConfinedWalk::Enter(Descriptor handle, std::string path) {
  Status status{};
  if (fstat(handle.Get(), &status) != 0) return LastError();
  const FileId id{status.st_dev, status.st_ino};
  directories_.push_back({std::move(handle), std::move(path), id});
  if (!Inside() && id == root_id_) inside_ = directories_.size() - 1;
  return {};
}

Io<> ConfinedWalk::Climb() {
  if (directories_.size() > 1) {
    if (inside_ == directories_.size() - 1) inside_ = kNowhere;
    directories_.pop_back();
    return {};
  }
  // Above where the walk started, which only a link can lead to.
  Descriptor parent(openat(directories_.back().handle.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!parent) return LastError();
  std::string path = directories_.back().path;
  path.erase(std::min(path.rfind('/'), path.size()));
  directories_.clear();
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

Io<Place> ConfinedWalk::PlaceOf(std::string name) {
  if (!Inside()) return IoError::AccessDenied;
  Directory& here = directories_.back();
  std::string host_path = here.path;
  if (name != ".") host_path.append(1, '/').append(name);
  if (host_path.empty()) host_path.push_back('/');
  return Place{std::move(here.handle), std::move(name), std::move(host_path)};
}

Io<std::vector<std::string>> HostNames(const Descriptor& directory) {
  Descriptor listing(openat(directory.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing) return LastError();
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(fdopendir(listing.Get()), closedir);
  if (!stream) return LastError();
  listing.Release();
  std::vector<std::string> names;
  while (const dirent* entry = readdir(stream.get()))
    if (const std::string_view name = entry->d_name; name != "." && name != "..") names.emplace_back(name);
  std::ranges::sort(names);
  return names;
}

bool Spells(std::string_view host_name, std::string_view dos_name) {
  return IntlUpcase(FromUtf8(host_name)) == dos_name;
}

}  // namespace kv
