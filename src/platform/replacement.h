// New contents for a file, written beside it and put in its place all or nothing.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>

#include "platform/confined_walk.h"
#include "platform/file_system.h"

namespace kv {

// A file in place of the one at the place, or of none. The place is the file behind any symbolic link, so
// it is that file which is replaced, not the link. Until Commit the old file stays as it was.
Io<std::unique_ptr<File>> OpenReplacement(Place target);

// What a file that takes another's place takes from it.
struct Ownership {
  mode_t permissions;
  uid_t owner;
  gid_t group;
};

// The ownership of the plain file that stands at the place now, which must be one that may be replaced;
// nothing when the place is free.
Io<std::optional<Ownership>> OwnershipAt(const Place& place);

// Gives the file the ownership, as far as the user may.
void TakeOwnership(const Descriptor& file, const std::optional<Ownership>& ownership);

// The place of an existing file under the name that its directory lists, which on a file system that
// ignores case may be spelled otherwise than the name that reached it.
Place AsListed(Place place);

}  // namespace kv
