/*
 * Maps DOS paths to places on the host. The constructor takes each drive's root from the
 * environment; RouteOf splits a path into a letter and upper-case names, and StartOf picks the
 * walk that has already covered most of them, so that only the rest is walked. A Hold keeps such a
 * walk ready for as long as it lives, by listing itself with the Drives that made it, which must
 * therefore outlive it.
 */
#include "platform/drives.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "platform/code_page.h"
#include "platform/file_system.h"

namespace kv {
namespace {

constexpr char kStartDrive = 'C';

bool IsLegalName(std::string_view name) {
  return std::ranges::none_of(name, [](char byte) {
    // The cast matters where char is signed: code page characters from 0x80 up would otherwise
    // compare as below a space.
    return static_cast<unsigned char>(byte) < ' ' || byte == ':' || byte == '*' || byte == '?';
  });
}

// The names along a path from the drive's root, in upper case, with "." and ".." worked out.
std::vector<std::string> NamesAlong(std::string_view path) {
  std::vector<std::string> names;
  while (!path.empty()) {
    const std::string_view name = path.substr(0, path.find_first_of("\\/"));
    // Takes the separator along with the name; the last name has none. From "A\B" first 2
    // characters go, then 1.
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    if (name == "..") {
      // At the root ".." stays at the root: "A\..\..\B" gives just B.
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(IntlUpcase(name));
    }
  }
  return names;
}

// The root's own path may be a link: the drive is wherever it leads when the drive is first used.
std::optional<ConfinedWalk> OpenRoot(const std::string& path) {
  auto handle = std::make_shared<const Descriptor>(open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!*handle) return std::nullopt;
  Io<ConfinedWalk> walk = ConfinedWalk::From(std::move(handle), path);
  return walk ? std::optional(*std::move(walk)) : std::nullopt;
}

}  // namespace

Drives::Drives(const Environment& environment) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root = environment.Variable(std::string("KV_DRIVE_") + letter);
    // The start drive exists even without a variable, and is then the current directory.
    if (!root.empty() || letter == kStartDrive) {
      const std::string path = RealPath(root.empty() ? "." : root);
      // A root that cannot be opened is still listed, without a walk; StartOf tries it again at
      // each use.
      roots_[letter] = {path, OpenRoot(path)};
    }
  }
}

Io<Drives::Route> Drives::RouteOf(std::string_view dos_path) const {
  // Asked of the whole path first, and again below of the last name once the path is worked out.
  if (DeviceNamed(dos_path)) return IoError::AccessDenied;
  char letter = kStartDrive;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    letter = IntlUpcase(dos_path[0]);
    dos_path.remove_prefix(2);
  }
  const auto root = roots_.find(letter);
  if (root == roots_.end()) return IoError::NotReady;

  Route route{letter, NamesAlong(dos_path)};
  if (!route.names.empty() && DeviceNamed(route.names.back())) return IoError::AccessDenied;  // "PRN\."
  if (!std::ranges::all_of(route.names, IsLegalName)) return IoError::PathNotFound;
  return route;
}

// Sets `walked` to how many leading names the chosen walk has covered. With C:\A and C:\A\B held,
// C:\A\B\F.TXT starts from the second with 2, leaving only F.TXT. The pointer leads into the hold
// or the root, so it is for use at once.
Io<const ConfinedWalk*> Drives::StartOf(const Route& route, std::size_t& walked) const {
  const Hold* furthest = nullptr;
  for (const Hold* hold : holds_)
    if (hold->letter_ == route.letter && hold->names_.size() <= route.names.size() &&
        std::equal(hold->names_.begin(), hold->names_.end(), route.names.begin()) &&
        (furthest == nullptr || hold->names_.size() > furthest->names_.size()))
      furthest = hold;
  if (furthest != nullptr) {
    walked = furthest->names_.size();
    return &furthest->walk_;
  }
  walked = 0;
  // RouteOf has already found the letter, so this lookup cannot fail.
  Root& root = roots_.at(route.letter);
  if (!root.walk) root.walk = OpenRoot(root.path);
  if (!root.walk) return IoError::NotReady;
  return &*root.walk;
}

Io<Place> Drives::Reach(std::string_view dos_path, LastLink last) const {
  const Io<Route> route = RouteOf(dos_path);
  if (!route) return route.Error();
  std::size_t walked = 0;
  const Io<const ConfinedWalk*> start = StartOf(*route, walked);
  if (!start) return start.Error();
  return (*start)->Reach({route->names.begin() + static_cast<std::ptrdiff_t>(walked), route->names.end()},
                         last);
}

Io<Place> Drives::ReachInCapitals(std::string_view dos_path) const {
  const Io<Route> route = RouteOf(dos_path);
  if (!route) return route.Error();
  std::size_t walked = 0;
  const Io<const ConfinedWalk*> start = StartOf(*route, walked);
  if (!start) return start.Error();
  return (*start)->ReachInCapitals(
      {route->names.begin() + static_cast<std::ptrdiff_t>(walked), route->names.end()});
}

Io<std::unique_ptr<Drives::Hold>> Drives::HoldDirectory(std::string_view dos_path) const {
  Io<Route> route = RouteOf(dos_path);
  if (!route) return route.Error();
  std::size_t walked = 0;
  const Io<const ConfinedWalk*> start = StartOf(*route, walked);
  if (!start) return start.Error();
  Io<ConfinedWalk> walk =
      (*start)->Into({route->names.begin() + static_cast<std::ptrdiff_t>(walked), route->names.end()});
  // Every name here should be a directory, so a missing last one is a path not found too.
  if (!walk) return walk.Error() == IoError::FileNotFound ? IoError::PathNotFound : walk.Error();
  return std::unique_ptr<Hold>(new Hold(*this, route->letter, std::move(route->names), *std::move(walk)));
}

Io<std::unique_ptr<Drives::Hold>> Drives::HoldEntry(const Hold& parent, const std::string& host_name) const {
  Io<ConfinedWalk> walk = parent.walk_.IntoEntry(host_name);
  if (!walk) return walk.Error();
  std::vector<std::string> names = parent.names_;
  // Recorded as RouteOf would spell it, or StartOf could not match the hold to later paths.
  names.push_back(IntlUpcase(FromUtf8(host_name)));
  return std::unique_ptr<Hold>(new Hold(*this, parent.letter_, std::move(names), *std::move(walk)));
}

Drives::Hold::Hold(const Drives& drives, char letter, std::vector<std::string> names, ConfinedWalk walk)
    : drives_(drives), letter_(letter), names_(std::move(names)), walk_(std::move(walk)) {
  // Listed by address, so a hold must stay where it was made; callers get it by unique_ptr.
  drives_.holds_.push_back(this);
}

Drives::Hold::~Hold() { std::erase(drives_.holds_, this); }

std::optional<std::string> Drives::DosPath(std::string_view host_path) const {
  for (const auto& [letter, drive] : roots_) {
    const std::string& root = drive.path;
    // The added slash keeps a root /data/c from claiming /data/cd/x. The root itself gives
    // nothing.
    if (!host_path.starts_with(root + '/')) continue;
    // The slash after the root is kept, so /data/c/sub/f.txt on drive C becomes C:\SUB\F.TXT.
    std::string path = IntlUpcase(FromUtf8(host_path.substr(root.size())));
    std::ranges::replace(path, '/', '\\');
    return std::string{letter, ':'} + path;
  }
  return std::nullopt;
}

Io<std::vector<std::string>> HostNames(const std::string& directory) {
  const Descriptor handle(open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!handle) return LastError();
  return HostNames(handle);
}

std::string RealPath(const std::string& path) {
  std::array<char, PATH_MAX> real{};
  // A path that cannot be resolved comes back unchanged.
  return realpath(path.c_str(), real.data()) != nullptr ? real.data() : path;
}

}  // namespace kv
