#include "platform/drives.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "platform/code_page.h"
#include "platform/file_system.h"

namespace kv {
namespace {

constexpr char kStartDrive = 'C';

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsLegalName(std::string_view name) {
  return std::ranges::none_of(name, [](char byte) {
    return static_cast<unsigned char>(byte) < ' ' || byte == ':' || byte == '*' || byte == '?';
  });
}

// The names along a path from the drive's root, in upper case, with "." and ".." worked out.
std::vector<std::string> NamesAlong(std::string_view path) {
  std::vector<std::string> names;
  while (!path.empty()) {
    const std::string_view name = path.substr(0, path.find_first_of("\\/"));
    path.remove_prefix(std::min(name.size() + 1, path.size()));
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(IntlUpcase(name));
    }
  }
  return names;
}

// The host path of an upper-case name in a directory, in the spelling that the directory has for it.
std::string Locate(const std::string& directory, const std::string& name) {
  std::string capitals = directory + '/' + ToUtf8(name);
  if (struct stat status{}; lstat(capitals.c_str(), &status) == 0) return capitals;
  if (const auto spellings = HostNames(directory))
    for (const std::string& spelling : *spellings)
      if (Spells(spelling, name)) return (directory + '/').append(spelling);
  return capitals;
}

}  // namespace

Drives::Drives(const Environment& environment) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root = environment.Variable(std::string("KV_DRIVE_") + letter);
    if (!root.empty() || letter == kStartDrive) roots_[letter] = RealPath(root.empty() ? "." : root);
  }
}

Io<Drives::Route> Drives::RouteOf(std::string_view dos_path) const {
  if (DeviceNamed(dos_path)) return IoError::AccessDenied;
  char letter = kStartDrive;
  if (dos_path.size() >= 2 && dos_path[1] == ':') {
    letter = IntlUpcase(dos_path[0]);
    dos_path.remove_prefix(2);
  }
  const auto root = roots_.find(letter);
  if (root == roots_.end() || !IsDirectory(root->second)) return IoError::NotReady;

  Route route{root->second, NamesAlong(dos_path)};
  if (!route.names.empty() && DeviceNamed(route.names.back())) return IoError::AccessDenied;  // "PRN\."
  if (!std::ranges::all_of(route.names, IsLegalName)) return IoError::PathNotFound;
  return route;
}

Io<std::string> Drives::HostPath(std::string_view dos_path) const {
  const Io<Route> route = RouteOf(dos_path);
  if (!route) return route.Error();
  std::string path = route->root;
  for (const std::string& name : route->names) {
    path = Locate(path, name);
    if (&name != &route->names.back() && !IsDirectory(path)) return IoError::PathNotFound;
  }
  return path;
}

Io<Place> Drives::Reach(std::string_view dos_path, LastLink last) const {
  const Io<Route> route = RouteOf(dos_path);
  if (!route) return route.Error();
  Io<ConfinedWalk> walk = ConfinedWalk::From(route->root);
  if (!walk) return walk.Error();
  return walk->Reach(route->names, last);
}

std::optional<std::string> Drives::DosPath(std::string_view host_path) const {
  for (const auto& [letter, root] : roots_) {
    if (!host_path.starts_with(root + '/')) continue;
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
  return realpath(path.c_str(), real.data()) != nullptr ? real.data() : path;
}

}  // namespace kv
