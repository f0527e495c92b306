// The drive letters, each a host directory, and the way from a DOS path to a host path.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/confined_walk.h"
#include "platform/environment.h"
#include "platform/result.h"

namespace kv {

class Drives {
 public:
  // Takes the roots from KV_DRIVE_A to KV_DRIVE_Z. Drive C defaults to the current directory.
  explicit Drives(const Environment& environment);

  // The absolute host path, for finding a program to run: symbolic links along it lead wherever they lead.
  // Names match without regard to case; the last need not exist, and is then in upper case. ".." stops at
  // the drive's root.
  Io<std::string> HostPath(std::string_view dos_path) const;

  // The place of a DOS path, as HostPath finds it, but with every symbolic link followed by hand and the
  // place required to lie beneath the real path of its drive's root. A path that leads outside, or a link
  // to nothing that a new file would be created through, is access denied.
  Io<Place> Reach(std::string_view dos_path, LastLink last = LastLink::Follow) const;

  // The DOS path of a host path that lies on one of the drives.
  std::optional<std::string> DosPath(std::string_view host_path) const;

 private:
  // A drive's root, and the names from it, in upper case, with "." and ".." worked out.
  struct Route {
    std::string root;
    std::vector<std::string> names;
  };
  Io<Route> RouteOf(std::string_view dos_path) const;

  std::map<char, std::string> roots_;
};

// The names in a host directory, sorted, without "." and "..".
Io<std::vector<std::string>> HostNames(const std::string& directory);

// A host path made absolute and free of symbolic links, or unchanged when it does not exist.
std::string RealPath(const std::string& path);

}  // namespace kv
