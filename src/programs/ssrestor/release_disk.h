// SS.TXT, the release disk's list of sample spreadsheets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace kv {

struct SampleSheet {
  std::string name;  // never leads off the disk
  std::string description;
};

// From 1 to 20 samples. A list too large to read is refused as a damaged one.
Result<std::vector<SampleSheet>> ReadSampleList(FileSystem& files, std::string_view disk_directory);

// A path's file name, up to its first ".".
std::string JustName(std::string_view path);

}  // namespace kv
