// An installation on the host's disk, for the sample to be written into and for tests to look at.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/sys_info.h"

namespace kv::sample {

inline const std::string kDataDir = R"(C:\XB\DATA\)";
inline const std::string kToolsDir = R"(C:\XB\TOOLS\)";
inline const std::string kHelpDir = R"(C:\XB\HELP\)";
inline const std::string kMasterDir = R"(C:\XB\MASTER\)";
inline const std::string kTmpDir = R"(C:\XB\TMP\)";
inline const std::string kBidsDir = R"(C:\XB\BIDS\)";
inline const std::string kBidDir = R"(C:\XB\BIDS\42\)";
inline const std::string kFloppyDir = R"(A:\)";

inline const std::string kConfigFile = kDataDir + "KVT.TXT";
inline const std::string kSysInfoFile = kDataDir + "SYSINFO.DAT";
inline const std::string kPrinterFile = kDataDir + "PRINT.DAT";

// Drives A and C are directories under the root. Paths are full DOS paths, spelled as on the disk.
// Failures are thrown.
class Installation {
 public:
  explicit Installation(const std::filesystem::path& root) : root_(std::filesystem::absolute(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path HostPath(std::string_view path) const;

  // Where what is printed collects.
  std::filesystem::path PrinterPath() const { return root_ / "printer.prn"; }

  // The settings that make a program run on this installation. Its serial ports are names with nothing
  // behind them, so that no real device is touched.
  std::map<std::string, std::string> Variables() const;

  // Makes the directories that it needs.
  void Write(std::string_view path, std::string_view bytes) const;
  std::string Read(std::string_view path) const { return ReadHostFile(HostPath(path)); }
  bool Exists(std::string_view path) const { return std::filesystem::exists(HostPath(path)); }
  void Remove(std::string_view path) const { std::filesystem::remove_all(HostPath(path)); }
  void MakeDirectory(std::string_view path) const { std::filesystem::create_directories(HostPath(path)); }
  void MakeReadOnly(std::string_view path) const;

  // Empty while nothing has been printed.
  std::string Printed() const;

  SysInfoRec Sys() const;
  void ChangeSys(const std::function<void(SysInfoRec&)>& change) const;
  void SetToggle(Toggle toggle, bool on) const;

  // Appends a line to the configuration file, where the last line for a key wins.
  void Configure(std::string_view line) const;

  static std::string ReadHostFile(const std::filesystem::path& path);

 private:
  std::filesystem::path root_;
};

// The bytes of a text file with these lines.
std::string TextOf(const std::vector<std::string>& lines);

// The same behind the Ctrl-Z that the marked text files begin with.
std::string MarkedTextOf(const std::vector<std::string>& lines);

// The bytes of a file with these records.
template <class Records>
std::string BytesOf(const Records& records) {
  std::string bytes;
  for (const auto& record : records) bytes += record.View();
  return bytes;
}

}  // namespace kv::sample
