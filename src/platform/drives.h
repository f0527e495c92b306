// The drive letters, each a host directory, and the way from a DOS path to a host path.
#pragma once

#include <map>
#include <memory>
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
  // Takes the roots from KV_DRIVE_A to KV_DRIVE_Z, and holds each open from now on, so that the drive stays
  // where it was whatever is renamed afterwards. Drive C defaults to the current directory. A root that
  // is not there yet is looked for again whenever the drive is used, until it is.
  explicit Drives(const Environment& environment);
  Drives(const Drives&) = delete;
  Drives& operator=(const Drives&) = delete;

  // The place of a DOS path, with every symbolic link followed by hand and the place required to lie beneath
  // the real path of its drive's root. Names match without regard to case; the last need not exist, and is
  // then in upper case. ".." stops at the drive's root. A path that leads outside, or a link to nothing that
  // a new file would be created through, is access denied.
  Io<Place> Reach(std::string_view dos_path, LastLink last = LastLink::Follow) const;

  // The place of a DOS path as Reach finds it where the last name is spelled in capitals and is no link,
  // found without a look at that name. Where a file there cannot be opened, Reach must judge.
  Io<Place> ReachInCapitals(std::string_view dos_path) const;

  // A directory held open while the hold lasts. Every walk to a path inside it starts there, so the paths
  // inside lead where they led when it was reached, whatever is swapped in for its own path meanwhile.
  class Hold {
   public:
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

    // A walk that stands in the directory.
    const ConfinedWalk& Walk() const { return walk_; }

   private:
    friend class Drives;
    Hold(const Drives& drives, char letter, std::vector<std::string> names, ConfinedWalk walk);

    const Drives& drives_;
    char letter_;
    std::vector<std::string> names_;  // from the root, in upper case
    ConfinedWalk walk_;
  };
  Io<std::unique_ptr<Hold>> HoldDirectory(std::string_view dos_path) const;

  // A hold of a directory in a held one, named there in its own spelling. A link there is refused.
  Io<std::unique_ptr<Hold>> HoldEntry(const Hold& parent, const std::string& host_name) const;

  // The DOS path of a host path that lies on one of the drives.
  std::optional<std::string> DosPath(std::string_view host_path) const;

 private:
  struct Root {
    std::string path;
    std::optional<ConfinedWalk> walk;  // standing in the root, once it was found
  };
  // A drive's letter, and the names from its root, in upper case, with "." and ".." worked out.
  struct Route {
    char letter;
    std::vector<std::string> names;
  };
  Io<Route> RouteOf(std::string_view dos_path) const;

  // Where a walk along the route starts: the held directory that lies furthest along it, else the root.
  // Gives the names left to walk from there.
  Io<const ConfinedWalk*> StartOf(const Route& route, std::size_t& walked) const;

  // A drive is held and its holds are kept while a const Drives is in use.
  mutable std::map<char, Root> roots_;
  mutable std::vector<const Hold*> holds_;
};

// The names in a host directory, sorted, without "." and "..".
Io<std::vector<std::string>> HostNames(const std::string& directory);

// A host path made absolute and free of symbolic links, or unchanged when it does not exist.
std::string RealPath(const std::string& path);

}  // namespace kv
