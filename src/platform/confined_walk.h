// The way along a drive's directories that never leaves the drive, whatever symbolic links it meets.
#pragma once

#include <sys/stat.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "platform/file_system.h"
#include "platform/result.h"

namespace kv {

// A directory held open for paths only, as O_PATH gives, and shared by the walks that pass through it.
using HeldDirectory = std::shared_ptr<const Descriptor>;

// A place on a drive, reached without leaving the drive: the directory that holds it, and its name there.
// The directory is held open, so that nothing swapped in along the way afterwards can move the place.
struct Place {
  HeldDirectory directory;
  std::string name;       // in the directory's spelling; "." for the directory itself
  std::string host_path;  // absolute and free of symbolic links, for messages and for other programs
  // What the walk found at the name, a link not followed, so that the name is looked up once. Nothing where
  // the name is free, or where the walk did not look.
  std::optional<struct stat> status{};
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
//
// A walk stands in a directory, at first the root. Reaching a place leaves it standing there, so one walk
// that stands in a held directory starts every walk to a path inside it, and costs no system call to copy.
class ConfinedWalk {
 public:
  // Stands in a drive's root, which `root_path` names in messages.
  static Io<ConfinedWalk> From(HeldDirectory root, std::string root_path);

  // Follows upper-case DOS names, each matched without regard to case; a name that does not exist is
  // taken in upper case, and only as the last.
  Io<Place> Reach(const std::vector<std::string>& dos_names, LastLink last) const;

  // The place that the DOS names lead to with the last spelled in capitals, as every file that the suite
  // makes is: the way to it is walked, but the last name is not looked at. For opening a file at once; where
  // that fails, it is Reach that judges the name.
  Io<Place> ReachInCapitals(const std::vector<std::string>& dos_names) const;

  // The place of a name in the directory where the walk stands, spelled as it stands there.
  Io<Place> ReachEntry(const std::string& host_name, LastLink last) const;

  // A walk that stands in the directory that the DOS names lead to.
  Io<ConfinedWalk> Into(const std::vector<std::string>& dos_names) const;

  // The walk that stands in a directory of the one where this walk stands, named in its own spelling. A
  // link there is refused.
  Io<ConfinedWalk> IntoEntry(const std::string& host_name) const;

  // The directory where the walk stands, and its host path.
  const HeldDirectory& Here() const { return directories_.back().handle; }
  const std::string& HerePath() const { return directories_.back().path; }

 private:
  struct Directory {
    HeldDirectory handle;
    std::string path;
  };
  struct Name {
    std::string text;
    bool dos;  // matched without regard to case; else as it stands in a directory or a link
  };

  ConfinedWalk() = default;

  Io<Place> Walk(std::deque<Name> names, LastLink last);
  // One name of the walk. Gives the place when the walk ends there.
  Io<std::optional<Place>> Step(const Name& name, LastLink last);
  Io<std::optional<Place>> StepLast(const Name& name, LastLink last);
  Io<> StepThrough(const Name& name);
  Io<> Follow(const std::string& link);
  Io<> Enter(Descriptor handle, std::string path);
  Io<> Climb();
  Io<> Restart();
  bool Inside() const { return inside_ < directories_.size(); }
  Io<Place> PlaceOf(std::string name, std::optional<struct stat> status = std::nullopt) const;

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

// The identity of what a descriptor stands for.
Io<FileId> IdentityOf(const Descriptor& handle);

}  // namespace kv
