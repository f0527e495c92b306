/*
 * Opens, creates and closes the four files that make up a bid, all in the TMP directory. Opening
 * checks the headers and takes each file's record count out of record 0 into memory; creating
 * writes new headers there. CloseBid puts the counts back, so a set that has gained records has to
 * pass through it, or the headers keep the old counts.
 */
#include "takeoff/bid_file_set.h"

namespace kv {
namespace {

constexpr char kOutdatedSysVersion = 'F';  // has a message of its own

// The TMP directory of a set, looked up once for its four files.
struct Tmp {
  explicit Tmp(Services& services) : s(services), directory(services.sysdata.GetPath("TMP")) {}

  template <class Layout>
  RecordFile<Layout> Open(const std::string& name, OpenMode mode, std::string_view refusal) const {
    return MustHaveOpened(RecordFile<Layout>::Open(s.files, directory + name, mode), refusal, s.errors);
  }

  Services& s;
  std::string directory;
};

// Tests the mark, the version and the units in turn. A fatal box can return to its caller, and
// then the next test still runs.
void CheckItmHeader(Services& s, const ItmHeader& header) {
  if (header.Get(ItmHeader::Mark) != kFormatMark)
    s.errors.ErrorBox("Your item file is corrupted.", Severity::Fatal);
  if (const char version = header.Get(ItmHeader::Version); version != ItmHeader::kVersion) {
    // Written ahead of the box, which holds only the two version letters in brackets and completes
    // this line.
    s.screen.LineMsg("Your item file is not the proper version.", s.screen.StatusLine() - 2, true);
    s.errors.ErrorBox(Concat("(File contains version: ", version, " but expected ", ItmHeader::kVersion, ')'),
                      Severity::Fatal);
  }
  // A bid in other units opens on any machine; a metric one needs the toggle.
  if (header.IsMetric() && !s.sysdata.GetToggle(Toggle::MetricAllowed))
    s.errors.ErrorBox("Sorry, the bid is metric, the machine is not", Severity::Fatal);
}

BidFile<SysDataRec> OpenSystemData(const Tmp& tmp, const std::string& name) {
  Services& s = tmp.s;
  auto file = tmp.Open<SysDataRec>(name, OpenMode::Update, "Unable to open your system file");
  const auto header = file.Read(0).As<SysHeader>();
  if (header.Get(SysHeader::Mark) != kFormatMark)
    s.errors.ErrorBox("this bid's system file is corrupted.", Severity::Fatal);
  // Tested ahead of the general mismatch, which would otherwise take this version too and leave
  // out the file's name.
  if (const char version = header.Get(SysHeader::Version); version == kOutdatedSysVersion)
    s.errors.ErrorBox("Your system file: " + name + " is not the right version.", Severity::Fatal);
  else if (version != SysHeader::kVersion)
    s.errors.ErrorBox("Your system file is the wrong version.", Severity::Fatal);
  return {std::move(file), header.Get(SysHeader::Count)};
}

BidFile<MiscRec> OpenMisc(const Tmp& tmp, const std::string& name) {
  Services& s = tmp.s;
  auto file = tmp.Open<MiscRec>(name, OpenMode::Update, "Unable to open your misc. file");
  const auto header = file.Read(0).As<MiscHeader>();
  // The version goes to the box as an unsigned byte, so that 200 is not passed as -56 where char
  // is signed.
  if (const char version = header.Get(MiscHeader::m_Vers); version != MiscHeader::kVersion)
    s.errors.ErrorBox("This bid's misc. file is corrupted.", Severity::Fatal,
                      static_cast<unsigned char>(version));
  return {std::move(file), header.Get(MiscHeader::m_nel)};
}

BidFile<MulRec> OpenMultipliers(const Tmp& tmp, const std::string& name) {
  auto file = tmp.Open<MulRec>(name, OpenMode::Update, "OpenOldBid: can't open " + name);
  // Read into a local first, because inside the braces below the file may already have been moved
  // away.
  const int count = file.Read(0).Get(MulHeader::Count);
  return {std::move(file), count};
}

// The header's type has the length of the file's own records, so one of another length does not
// compile. It is written at once as record 0, which OpenOldBid and WriteCount both expect to read.
template <class Layout>
BidFile<Layout> Create(const Tmp& tmp, const std::string& name, const Record<Layout::kSize>& header,
                       std::string_view refusal) {
  // A file that is emptied and rewritten is rushed to the disk when it is closed. A new one is not.
  RecordFile<Layout> file = tmp.Open<Layout>(name, OpenMode::Renew, refusal);
  file.Write(0, header.template As<Layout>());
  return {std::move(file)};
}

template <class Layout>
void WriteCount(BidFile<Layout>& bid_file, Int16 field) {
  // Record 0 is read back and only the count changed, so the header's other fields survive.
  Layout header = bid_file.file.Read(0);
  header.Set(field, bid_file.count);
  bid_file.file.Write(0, header);
  Checked(bid_file.file.Flush());
}

}  // namespace

BidFileSet OpenOldBid(Services& s, const BidFileNames& names) {
  const Tmp tmp(s);
  // The item file comes first because its header tells whether the bid is metric. The initialisers
  // below run in the order written, so the other three files are opened and checked one after
  // another behind it.
  auto items = tmp.Open<ItemRec>(names.ItmName, OpenMode::Update, "Unable to open item file");
  const auto header = items.Read(0).As<ItmHeader>();
  CheckItmHeader(s, header);
  return {.items = {std::move(items), header.Get(ItmHeader::Count)},
          .systems = OpenSystemData(tmp, names.SysName),
          .miscs = OpenMisc(tmp, names.MscName),
          .multipliers = OpenMultipliers(tmp, names.MulName),
          .Metric = header.IsMetric()};
}

bool AskMetric(Services& s) {
  constexpr int kRow = 10;
  // Where metric is not allowed there is nothing to ask, and the bid is not metric.
  if (!s.sysdata.GetToggle(Toggle::MetricAllowed)) return false;
  s.screen.S_ClrLine(kRow);
  s.screen.S_WriteHi("Is the new bid in M(etric or N(on-Metric units? ");
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, "MN"}, Option::Echo | Option::Upper);
  if (key == Key::Escape) {
    s.screen.S_ClrScr();
    s.screen.S_GotoXY(25, kRow);
    s.screen.S_Write("Returning to Main Menu");
    // Ends the program with exit code 0, as leaving here is the user's choice and no error.
    throw Halt{0};
  }
  // The key was echoed, so only the rest of the word is written: M and "etric" make "Metric".
  s.screen.S_WriteLn(key == 'M' ? "etric" : "on-Metric");
  return key == 'M';
}

BidFileSet CreateBid(Services& s, const BidFileNames& names, std::optional<bool> metric) {
  // Asked before any file is opened for renewal, so that Escape leaves files of the same names as
  // they were.
  if (!metric) metric = AskMetric(s);
  const Tmp tmp(s);
  auto multipliers = Create<MulRec>(tmp, names.MulName, MulHeader::New(), "Unable to create mul file");
  auto systems = Create<SysDataRec>(tmp, names.SysName, SysHeader::New(), "Unable to create sys file.");
  auto miscs = Create<MiscRec>(tmp, names.MscName, MiscHeader::New(), "Unable to create " + names.MscName);
  auto items = Create<ItemRec>(tmp, names.ItmName, ItmHeader::New(*metric), "Unable to open output file");
  // Filled by position, in the member order that OpenOldBid spells out, which is not the order in
  // which the files were created.
  return {std::move(items), std::move(systems), std::move(miscs), std::move(multipliers), *metric};
}

// Takes the set by value, so the caller gives it up and it ends with this call.
void CloseBid(BidFileSet bid) {
  auto header = bid.items.file.Read(0).As<ItmHeader>();
  header.Set(ItmHeader::CloseCount, header.Get(ItmHeader::CloseCount) + 1);
  // Must come before WriteCount, which reads record 0 again and so keeps the raised close count.
  // Written after it, this earlier copy would put the old item count back.
  bid.items.file.Write(0, header.As<ItemRec>());
  WriteCount(bid.items, ItmHeader::Count);
  WriteCount(bid.systems, SysHeader::Count);
  WriteCount(bid.miscs, MiscHeader::m_nel);
  WriteCount(bid.multipliers, MulHeader::Count);
}

}  // namespace kv
