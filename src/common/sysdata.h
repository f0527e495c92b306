// The system record's file and cached copy, and the forms of the configuration lookups that show their
// own failures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/config.h"
#include "common/error_reporter.h"
#include "common/sys_info.h"
#include "kit/console.h"
#include "platform/machine.h"

namespace kv {

inline constexpr std::string_view kMasterBid = "9999";
inline constexpr std::string_view MasterSheetName = "MASTER.WK1";

// The first and last scan line of the cursor.
struct CursorLines {
  int start = 0;
  int end = 0;
};

// Reads "6,7".
std::optional<CursorLines> ParseCursor(std::string_view text);

// The first lookup of a run also sets the cursor and stamps the date into the record.
class Sysdata {
 public:
  Sysdata(Machine& machine, Config& config, Console& console, ErrorReporter& errors)
      : machine_(machine), config_(config), console_(console), errors_(errors) {}

  // Makes a record without a current bid acceptable. Call it before anything else.
  void AllowNoBid() { allow_no_bid_ = true; }

  // The file is read once; PutSys, which needs an earlier GetSys, writes both the file and the cache.
  Result<SysInfoRec> GetSys();
  Result<> PutSys(const SysInfoRec& record);

  // These show a failure in the fatal box. After Ctrl-A, MustGetSys gives the record as far as it was read.
  SysInfoRec MustGetSys();
  void MustPutSys(const SysInfoRec& record);
  bool GetToggle(Toggle toggle) { return cached_ ? cached_->IsOn(toggle) : MustGetSys().IsOn(toggle); }
  void SetToggle(Toggle toggle, bool on);

  // Empty for a key that is absent.
  std::string GetConfig(std::string_view key);
  void ForgetConfig() { config_.FreeConfig(); }

  // These end the program, in the fatal box, when they have no answer.
  std::string GetPath(std::string_view key);
  // Ctrl-A at this one's box returns, with no directory, to a caller that can go on without it.
  std::optional<std::string> GetPathOrNothing(std::string_view key);
  std::string GBP(std::string_view bid);  // the directory of a bid
  int GetProduct();

  // The directories known to hold the user's data: the configuration's, DATA, the master tables' and the
  // current bid's.
  std::vector<std::string> DataDirectories();

 private:
  void SysdataStartup();
  void SetupCursor();
  void SetCursorShape(CursorLines lines);
  void StampDate();
  std::string RecordPath() { return Concat(GetPath("SYSINFO"), kSysInfoFileName); }

  Machine& machine_;
  Config& config_;
  Console& console_;
  ErrorReporter& errors_;
  bool started_ = false;
  bool allow_no_bid_ = false;
  std::optional<SysInfoRec> cached_;
  SysInfoRec last_read_;
};

}  // namespace kv
