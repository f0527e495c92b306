// The product's environment and its configuration file, KVT.TXT.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/file_system.h"

namespace kv {

inline constexpr std::string_view kConfigFileName = "KVT.TXT";

// Reads the file on first use and never shows a message. Programs mostly use Sysdata's GetConfig and
// GetPath, which do. The file and its pairs may take no more memory than the largest text.
class Config {
 public:
  Config(const Environment& environment, FileSystem& files) : environment_(environment), files_(files) {}

  // 0 to 3, from the variable KV.
  Result<int> GetProductCode() const;

  // The path of the file that lookups read.
  Result<std::string> FilePath() const;

  // In upper case; empty for a key that is absent.
  Result<std::string> GetValue(std::string_view key);

  // Tells an empty value from an absent key, which is given in upper case.
  bool HasKey(std::string_view key) { return GetValue(key) && entries_.contains(key); }

  // The directory of a key, which is given in upper case. By convention it ends in "\".
  Result<std::string> LookupPath(std::string_view key);

  Result<std::string> BidDir(std::string_view bid);

  // Makes the next lookup read the file again.
  void FreeConfig() { entries_.clear(); }

 private:
  Result<> LoadConfig();
  Result<std::string> Home() const;

  const Environment& environment_;
  FileSystem& files_;
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace kv
