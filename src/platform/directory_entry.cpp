/*
 * Looks up and opens single names relative to a held directory, so that renaming the directories
 * above it cannot redirect a call, and makes up random names.
 */
#include "platform/directory_entry.h"

#include <fcntl.h>

#include <random>
#include <string_view>

namespace kv {

Io<FileStatus> StatusAt(const Descriptor& directory, const std::string& name) {
  FileStatus status{};
  if (fstatat(directory.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return LastError();
  return status;
}

Descriptor HoldAt(const Descriptor& directory, const std::string& name) {
  // With O_PATH, O_NOFOLLOW yields the link itself instead of failing.
  return Descriptor(openat(directory.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

Descriptor HoldDirectoryAt(const Descriptor& directory, const std::string& name) {
  return Descriptor(openat(directory.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Descriptor OpenedForReading(const Descriptor& directory) {
  // Opening "." from the held descriptor reaches that same directory, whatever it is called by
  // now.
  return Descriptor(openat(directory.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::string RandomName() {
  constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device source;
  // Both bounds are included, hence the minus one.
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name;
  for (std::size_t count = 0; count < kRandomNameLength; ++count) name += kNameCharacters[pick(source)];
  return name;
}

}  // namespace kv
