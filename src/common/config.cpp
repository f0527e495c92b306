#include "common/config.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "common/text_reader.h"
#include "platform/code_page.h"

namespace kv {
namespace {

constexpr std::size_t kLongestLine = 80;
constexpr int kLongestMessage = 80;
constexpr std::int64_t kPairSize = 3 * sizeof(std::string);  // besides its characters
constexpr std::string_view kNoMemory = "Not enough memory.";

// By product code. The letters also name the product's home directory.
constexpr auto kProducts = std::to_array<std::string_view>({"XB", "XC", "XA", "XD"});

// These keys always mean the DATA directory, whatever the file says of them.
constexpr std::string_view DataDirKeys =
    " SYSINFO IDATA TOWIND REPSCREEN DIGMENU PRINT CMDFILE LOGFILE MACRO SUB "
    " GA MASCON SECDATA OTHERDATA REPSCREEN SSMASTER SUMMARY MASTERLIB "
    " TPLATES WARN CATEGORY DIGMENU JOIN ";

// A message holds at most 80 characters, so that the error box shows it whole.
Failure Message(std::string_view text) { return Failure{Cut(text, kLongestMessage)}; }

}  // namespace

Result<int> Config::GetProductCode() const {
  const std::string letters = UpStr(FromUtf8(environment_.Variable("KV")));
  if (letters.empty()) return Message("KVTTXT: Unable to find KV in DOS environment");
  const auto* product = std::ranges::find(kProducts, letters);
  if (product == kProducts.end()) return Message("KVTTXT: Unknown product code in KV=" + letters);
  return static_cast<int>(product - kProducts.begin());
}

Result<std::string> Config::FilePath() const {
  const Result<std::string> home = Home();
  if (!home) return home.Error();
  return Concat(*home, "DATA\\", kConfigFileName);
}

Result<std::string> Config::GetValue(std::string_view key) {
  if (entries_.empty())
    if (const Result<> loaded = LoadConfig(); !loaded) return loaded.Error();
  const auto entry = entries_.find(CodePageUpcase(key));
  return entry == entries_.end() ? std::string() : entry->second;
}

Result<std::string> Config::LookupPath(std::string_view key) {
  if (key == "HOME") return Home();
  Result<std::string> directory = GetValue(Contains(DataDirKeys, Concat(' ', key, ' ')) ? "DATA" : key);
  if (!directory || !directory->empty()) return directory;
  if (key == "BIDDIR") return LookupPath("DATA");
  return Message(Concat("KVTTXT: can't find path to \"", key, '"'));
}

Result<std::string> Config::BidDir(std::string_view bid) {
  const Result<std::string> bids = LookupPath("BIDS");
  if (!bids) return bids.Error();
  return Concat(*bids, StripZeros(bid), '\\');
}

// The pairs before a faulty line stay loaded, so only the first lookup reports it. Each line takes room of
// its own, as a later line of the same key does not free what the earlier one took.
Result<> Config::LoadConfig() {
  const Result<std::string> path = FilePath();
  if (!path) return path.Error();
  Io<TextReader> text = TextReader::OpenText(files_, *path, kLargestText);
  if (!text && text.Error() == IoError::NoMemory) return Message(kNoMemory);
  if (!text) return Message("KVTTXT: unable to open " + *path);

  for (std::int64_t taken = 0; !text->Eof();) {
    const std::string line = CodePageUpcase(Checked(text->ReadLine(kLongestLine)));
    if (line.empty() || line.starts_with('.')) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return Message(Concat("KVTTXT: ", *path, "'s line has no \"=\""));
    taken += kPairSize + std::ssize(line);
    if (taken > kLargestText) return Message(kNoMemory);
    entries_[line.substr(0, equals)] = line.substr(equals + 1);
  }
  if (entries_.empty()) return Message("KVTTXT: KVT.TXT was empty.");
  return {};
}

Result<std::string> Config::Home() const {
  const Result<int> product = GetProductCode();
  if (!product) return product.Error();
  const std::string root = FromUtf8(environment_.Variable("KVPROD"));
  return Concat(root.empty() ? "\\" : root, kProducts.at(*product), '\\');
}

}  // namespace kv
