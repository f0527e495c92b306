// Taking DOS paths apart.
#pragma once

#include <string>
#include <string_view>

namespace kv {

// What follows the last "\" or ":".
std::string FNamePart(std::string_view path);

// What comes before the name, without a final "\" unless that names a root: C:\DATA, C:\ or A:.
std::string FDirPart(std::string_view path);

struct PathParts {
  std::string directory;
  std::string name;
};

// FDirPart with a "\" added, whatever it ends in, and FNamePart. For messages: to reach a file, keep its
// path.
PathParts SplitPath(std::string_view path);

// A directory as file names are appended to it. An empty one stays empty.
std::string WithBackslash(std::string_view directory);

}  // namespace kv
