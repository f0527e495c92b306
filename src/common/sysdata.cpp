/*
 * Keeps the system record cached, writes changes to both file and cache, and turns failed
 * configuration lookups into an error box or a program stop. Looking up the record, a path or a
 * configuration key also runs the startup, which calls those same lookups to shape the cursor and
 * stamp the date; started_ keeps this from recursing. A record enters the cache only when it has a
 * current bid or AllowNoBid was called, and PutSys insists on a filled cache. last_read_ also
 * holds a record that was refused, for callers that go on without a bid.
 */
#include "common/sysdata.h"

#include <utility>

#include "common/calendar.h"
#include "common/paths.h"
#include "common/record_file.h"
#include "common/text.h"

namespace kv {
namespace {

constexpr CursorLines kBlockCursor{0, 13};
constexpr int kCursorOffBit = 0x20;
constexpr int kThickestLineCursor = 3;

// The estimating system reads the stamp's two-digit year as 19xx.
constexpr int kFirstStampedYear = 1910;
constexpr int kLastStampedYear = 1999;

}  // namespace

std::optional<CursorLines> ParseCursor(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const std::optional<int> start = ParseInt16(Cut(text.substr(0, comma), 5));
  const std::optional<int> end = ParseInt16(Cut(text.substr(comma + 1), 5));
  if (!start || !end || !IsByte(*start) || !IsByte(*end)) return std::nullopt;
  return CursorLines{*start, *end};
}

Result<SysInfoRec> Sysdata::GetSys() {
  SysdataStartup();
  // Startup may have filled the cache just now, since StampDate calls GetSys itself.
  if (cached_) return *cached_;

  const std::string path = RecordPath();
  auto file = RecordFile<SysInfoRec>::Open(machine_.files, path, OpenMode::Read);
  if (!file && file.Error() == IoError::FileNotFound) errors_.FatalStop(path + " was not found.");
  if (!file) errors_.FatalStop("Error opening: " + path, file.Error());

  const Io<SysInfoRec> record = file->TryRead(0);
  if (!record) return Failure{Concat("Sysdata: error reading \"", path, "\" (", record.Error(), ')')};
  // Kept before the bid check, so that MustGetSys and DataDirectories can still use a record that
  // is refused below.
  last_read_ = *record;
  if (!record->HasCurrentBid() && !allow_no_bid_)
    return Failure{"You must make a bid current in the Bid Directory before proceeding"};
  cached_ = *record;
  return *record;
}

Result<> Sysdata::PutSys(const SysInfoRec& record) {
  if (!cached_) errors_.FatalStop("PutSys called without having previously called GetSys");
  const std::string path = RecordPath();
  auto file = RecordFile<SysInfoRec>::Open(machine_.files, path, OpenMode::Update);
  if (!file) return Failure{Concat("Error reading ", path, '(', file.Error(), ')')};
  // The cache changes only after the file has opened, so a failed open leaves the earlier record
  // in the cache.
  cached_ = record;
  file->Write(0, record);
  Checked(file->Commit());
  return {};
}

SysInfoRec Sysdata::MustGetSys() {
  const Result<SysInfoRec> record = GetSys();
  if (record) return *record;
  errors_.ErrorBox(record.Message(), Severity::Fatal);
  return last_read_;
}

void Sysdata::MustPutSys(const SysInfoRec& record) {
  if (const Result<> put = PutSys(record); !put) errors_.ErrorBox(put.Message(), Severity::Fatal);
}

void Sysdata::SetToggle(Toggle toggle, bool on) {
  SysInfoRec record = MustGetSys();
  record.Switch(toggle, on);
  MustPutSys(record);
}

std::string Sysdata::GetConfig(std::string_view key) {
  const Result<std::string> value = config_.GetValue(key);
  if (!value) errors_.ErrorBox(value.Message(), Severity::Fatal);
  SysdataStartup();
  return value ? *value : std::string();
}

std::string Sysdata::GetPath(std::string_view key) {
  SysdataStartup();
  // GBP prefers the MASTERTAB setting, and falls back to the directory of bid 9999 when that is
  // empty.
  if (key == "MASTERTAB") return GBP(kMasterBid);
  const Result<std::string> directory = config_.LookupPath(key);
  if (!directory) errors_.FatalStop(directory.Message());
  return *directory;
}

std::optional<std::string> Sysdata::GetPathOrNothing(std::string_view key) {
  SysdataStartup();
  const Result<std::string> directory = config_.LookupPath(key);
  if (directory) return *directory;
  errors_.ErrorBox(directory.Message(), Severity::Fatal);
  return std::nullopt;
}

std::string Sysdata::GBP(std::string_view bid) {
  if (bid == kMasterBid)
    if (std::string master = GetConfig("MASTERTAB"); !master.empty()) return master;
  // Called for its check, not its value: without an acceptable record the user sees the fatal box
  // before the directory is looked up. A configured master directory returns earlier and skips
  // this.
  MustGetSys();
  const Result<std::string> directory = config_.BidDir(bid);
  if (!directory) errors_.FatalStop("GBP:" + directory.Message());
  return *directory;
}

int Sysdata::GetProduct() {
  const Result<int> product = config_.GetProductCode();
  if (!product) errors_.FatalStop(product.Message());
  return *product;
}

// Failed or empty lookups are left out without a message, and a directory found in two ways is
// listed twice. A record file that is absent or cannot be opened still ends the program, through
// GetSys.
std::vector<std::string> Sysdata::DataDirectories() {
  std::vector<std::string> directories;
  const auto add = [&](const Result<std::string>& directory) {
    if (directory && !directory->empty()) directories.push_back(*directory);
  };
  if (const Result<std::string> path = config_.FilePath()) add(FDirPart(*path));
  add(config_.LookupPath("DATA"));
  add(config_.LookupPath("MASTERTAB"));
  add(config_.BidDir(kMasterBid));
  const Result<SysInfoRec> record = GetSys();
  const SysInfoRec& known = record ? *record : last_read_;
  add(known.Get(SysInfoRec::CurWrkVol));
  if (known.HasCurrentBid()) add(config_.BidDir(known.Get(SysInfoRec::BidStr)));
  return directories;
}

// The keys DIRECT and CHECKSNOW choose how a PC's video memory is written. A terminal has no such choice.
void Sysdata::SysdataStartup() {
  // The flag is set before the work starts. SetupCursor and StampDate come back here through
  // GetConfig, GetPath and GetSys, and must find the startup marked as done.
  if (std::exchange(started_, true)) return;
  SetupCursor();
  StampDate();
}

void Sysdata::SetupCursor() {
  constexpr int kLongestSetting = 20;
  std::string setting = machine_.environment.Variable("CURSOR");
  if (setting.empty()) setting = GetConfig("CURSOR");
  // No setting means the block cursor; a setting that does not parse leaves the cursor as it is.
  if (const auto lines = setting.empty() ? kBlockCursor : ParseCursor(Cut(setting, kLongestSetting)))
    SetCursorShape(*lines);
}

// The distance between the lines decides the shape: 6,7 differs by 1 and gives a line, 0,13
// differs by 13 and gives a block. A start of 32 has the off bit set and hides the cursor,
// whatever the end.
void Sysdata::SetCursorShape(CursorLines lines) {
  if ((lines.start & kCursorOffBit) != 0)
    console_.SetCursor(CursorShape::Hidden);
  else
    console_.SetCursor(lines.end - lines.start < kThickestLineCursor ? CursorShape::Line
                                                                     : CursorShape::Block);
}

void Sysdata::StampDate() {
  const DateTime today = machine_.clock.Now();
  // A year such as 2024 would be read back as 1924, so outside 1910 to 1999 the old stamp stays.
  if (today.year < kFirstStampedYear || today.year > kLastStampedYear) return;
  // GetSys stops the program when the file is absent; leaving here keeps the stamp from causing
  // that.
  if (!machine_.files.Attributes(RecordPath())) return;
  if (Result<SysInfoRec> record = GetSys()) {
    record->Set(SysInfoRec::Cur_Date, FormatDate(today));
    Ignore(PutSys(*record));
  }
}

}  // namespace kv
