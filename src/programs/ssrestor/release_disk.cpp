#include "programs/ssrestor/release_disk.h"

#include "common/paths.h"
#include "common/text.h"
#include "common/text_reader.h"

namespace kv {
namespace {

constexpr int kListFormat = 1;
constexpr std::size_t kMostSamples = 20;
constexpr std::size_t kLongestName = 20;
constexpr std::size_t kLongestDescription = 80;
constexpr auto kViolated = "GetSS: Directory file has been violated.\tContact Korvane.";

bool IsSampleName(std::string_view name) {
  return name.size() >= 2 && !Contains(name, "..") && !Contains(name, ":") && !DeviceNamed(name);
}

int ReadFormatNumber(TextReader& list) {
  std::string line = Checked(list.ReadLine());
  if (Trim(line).empty()) return 0;
  const std::optional<int> number = GetIntToken(line);
  if (!number) throw RunError{RunError::kBadNumber};
  return *number;
}

}  // namespace

Result<std::vector<SampleSheet>> ReadSampleList(FileSystem& files, std::string_view disk_directory) {
  Io<TextReader> list = TextReader::OpenText(files, Concat(disk_directory, "SS.TXT"), kLargestText);
  if (!list && list.Error() == IoError::NoMemory) return Failure{kViolated};
  if (!list) return Failure{"Please insert the first release disk before selecting option 3."};
  if (ReadFormatNumber(*list) != kListFormat)
    return Failure{"You have an old release diskette.\t Please put in a new version."};
  Checked(list->ReadLine());  // the title

  std::vector<SampleSheet> samples;
  while (!list->Eof()) {
    if (samples.size() == kMostSamples)
      return Failure{"GetSS: Too many entries in the directory. Contact Korvane."};
    const std::string name = Checked(list->ReadLine(kLongestName));
    if (!IsSampleName(name)) return Failure{"GetSS: NON-VALID directory. Contact Korvane."};
    samples.push_back({name, Checked(list->ReadLine(kLongestDescription))});
  }
  if (samples.empty()) return Failure{kViolated};
  return samples;
}

std::string JustName(std::string_view path) {
  const std::string name = FNamePart(path);
  return name.substr(0, name.find('.'));
}

}  // namespace kv
