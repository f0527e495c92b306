/*
 * Opens the current bid's scope file on the first read and keeps it open for later ones. Reads go
 * through ReadFeRec, which makes sure of the file, and failures end in a fatal box after which the
 * code may still go on.
 */
#include "programs/disclist/fe_file.h"

#include "common/text.h"

namespace kv {
namespace {

// Bid 12 gives FE0012.DAT.
std::string FeName(std::string_view bid) { return Concat("FE", ZeroPad4(bid), ".DAT"); }

}  // namespace

bool FeFile::OpenFeFile() {
  const SysInfoRec sys = sysdata_.MustGetSys();
  const std::string name = sys.Get(SysInfoRec::CurWrkVol) + FeName(sys.Get(SysInfoRec::BidStr));
  Io<RecordFile<FeRecord>> opened = RecordFile<FeRecord>::Open(files_, name, OpenMode::Read);
  if (!opened) return false;
  file_ = *std::move(opened);
  // An outdated version is reported, but the file still counts as opened if the program goes on.
  if (file_->Read(0).Get(FeRecord::Version) != FeRecord::kVersion) FeError("Outdated version", 0);
  return true;
}

void FeFile::EnsureFeOpen() {
  if (!file_ && !OpenFeFile()) errors_.ErrorBox("Error opening FEnnnn.DAT", Severity::Fatal);
}

FeRecord FeFile::ReadFeRec(int n) {
  EnsureFeOpen();
  // The file can still be missing here, if the program went on after the box in EnsureFeOpen. That
  // case becomes a NotOpen error, is reported like a failed read and gives a blank record.
  const Io<FeRecord> record = file_ ? file_->TryRead(n) : IoError::NotOpen;
  if (record) return *record;
  FeError(Concat("Reading record ", n), record.Error());
  return {};
}

void FeFile::FeError(std::string_view text, ErrorCode code) {
  errors_.ErrorBox(Concat("Error: ", text, " in FeFile"), Severity::Fatal, code);
}

}  // namespace kv
