/*
 * Splits DOS paths at the last backslash, slash or colon.
 */
#include "common/paths.h"

namespace kv {
namespace {

constexpr std::string_view kSeparators = "\\/:";
constexpr std::size_t kLongestName = 64;

}  // namespace

std::string FNamePart(std::string_view path) {
  // Without a separator, npos + 1 wraps to 0 and the whole path is the name.
  return std::string(path.substr(path.find_last_of(kSeparators) + 1, kLongestName));
}

std::string FDirPart(std::string_view path) {
  const std::size_t last = path.find_last_of(kSeparators);
  if (last == std::string_view::npos) return {};
  // A root keeps its separator: "C:\DATA" gives "C:\", but "C:\DATA\X" gives "C:\DATA".
  const bool names_root = last == 0 || path[last] == ':' || path[last - 1] == ':';
  return std::string(path.substr(0, names_root ? last + 1 : last));
}

PathParts SplitPath(std::string_view path) { return {FDirPart(path) + '\\', FNamePart(path)}; }

std::string WithBackslash(std::string_view directory) {
  std::string ended(directory);
  if (!ended.empty() && !ended.ends_with('\\')) ended += '\\';
  return ended;
}

}  // namespace kv
