// The way along a drive's directories that never leaves the drive, whatever symbolic links it meets.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "platform/result.h"

namespace kv {

// A place on a drive, reached without leaving the drive: the directory that holds it, and its name there.
// The directory is held open, so that nothing swapped in along the way afterwards can move the place.
struct Place {
  Descriptor directory;   // open for paths only, as O_PATH gives
  std::string name;       // in the directory's spelling; "." for the drive's root
  std::string host_path;  // absolute and free of symbolic links, for messages and for other programs
};

// What becomes of a symbolic link that is the last name of a path.
enum class LastLink {
  Follow,  // the place is where it leads, which must exist
  Keep,    // the place is the link itself
};

// Walks from a drive's root one name at a time, through directories held open, and reads each symbolic
// link itself rather than letting the kernel follow it. So it always knows the real directories that it
// stands in, and a link swapped in behind its back is seen as a link. A walk may pass outside the drive on
// its way through a link, but it looks up no DOS name there and ends nowhere but beneath the root.
class ConfinedWalk {
 public:
  static Io<ConfinedWalk> From(const std::string& root);

  // Follows upper-case DOS names, each matched without regard to case; a name that does not exist is
  // taken in upper case, and only as the last.
  Io<Place> Reach(const std::vector<std::string>& dos_names, LastLink last);

 private:
  struct FileId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileId&) const = default;
  };
  struct Directory {
    Descriptor handle;
    std::string path;
    FileId id;
  };
  struct Name {
    std::string text;
    bool dos;  // matched without regard to case; else as it stands in a link
  };

  ConfinedWalk() = default;

  // One name of the walk. Gives the place when the walk ends there.
  Io<std::optional<Place>> Step(const Name& name, LastLink last);
  Io<> Follow(const std::string& link);
  Io<> EnterDirectory(const std::string& name);
  Io<> Enter(Descriptor handle, std::string path);
  Io<> Climb();
  Io<> Restart();
  bool Inside() const { return inside_ < directories_.size(); }
  Io<Place> PlaceOf(std::string name);

  FileId root_id_;
  std::vector<Directory> directories_;  // from where the walk started to where it stands
  std::size_t inside_ = 0;              // where the root is among them, or past their end
  std::deque<Name> names_;              // still to walk
  int links_ = 0;                       // followed so far
  bool through_link_ = false;           // the last name came out of a link
};

// The names in a host directory, sorted, without "." and "..".
Io<std::vector<std::string>> HostNames(const Descriptor& directory);

// Whether a host name is the spelling of an upper-case DOS name.
bool Spells(std::string_view host_name, std::string_view dos_name);

}  // namespace kv
