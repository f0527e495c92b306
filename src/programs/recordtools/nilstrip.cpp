#include "programs/recordtools/nilstrip.h"

#include "common/record_file.h"
#include "takeoff/bid_records.h"

namespace kv {
namespace {

constexpr Point kProgressStart{20, 10};
constexpr int kMarksInSweep = 40;

struct StripFiles {
  RecordFile<ItemRec> items;
  RecordFile<ItemRec> work;
};

// A quantity that cannot be read is not zero: its line is kept.
bool IsZeroQty(const ItemRec& line) {
  const std::string quantity = Trim(line.Get(ItemRec::Qlf));
  return quantity.empty() || ParseReal(quantity) == 0.0;
}

bool AskStrip(Services& s) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn();
  const int bid = s.sysdata.MustGetSys().Get(SysInfoRec::BidNum);
  s.screen.S_Write("Do you want to strip zeros from bid ", bid, "? (Y or N)");
  if (s.keys.GetCommandKey({Key::Escape, "YN"}, EchoUpperBeep) != 'Y') return false;
  s.screen.S_ClrScr();
  s.screen.S_GotoXY(kProgressStart);
  return true;
}

StripFiles OpenStripFiles(Services& s) {
  const auto open = [&](const std::string& path, OpenMode mode) {
    Io<RecordFile<ItemRec>> file = RecordFile<ItemRec>::Open(s.files, path, mode);
    if (!file) s.errors.FatalStop("Unable to open " + path, file.Error());
    return *std::move(file);
  };
  const Result<SysInfoRec> sys = s.sysdata.GetSys();
  if (!sys) s.errors.FatalStop(sys.Message());
  const std::string tmp = s.sysdata.GetPath("TMP");
  s.futil.EmptyDir(tmp);
  return {.items = open(sys->BidFile("TO", ".ITM"), OpenMode::Read),
          .work = open(Concat(tmp, sys->Get(SysInfoRec::BidStr), ".ITM"), OpenMode::Create)};
}

// One mark for each record, as it is read, numbered from 2. The marks sweep to the right and back again.
void StripProgress(int n, ShadowScreen& screen) {
  if ((n / kMarksInSweep) % 2 == 0) return screen.S_Write('>');
  const Point place{screen.S_WhereX() - 1, screen.S_WhereY()};
  screen.S_GotoXY(place);
  screen.S_Write('<');
  screen.S_GotoXY(place);
}

// Gives the number of lines that were left out.
int StripRecords(StripFiles& files, ShadowScreen& screen) {
  auto header = files.items.Read(0).As<ItmHeader>();
  const int count = header.Get(ItmHeader::Count);
  // Going by a count that does not even cover the header would drop every line.
  if (count < 1) throw RunError{RunError::kRangeCheck};

  int kept = 1;
  for (int number = 1; number < count; ++number) {
    const ItemRec line = files.items.Read(number);
    if (!IsZeroQty(line)) files.work.Write(kept++, line);
    StripProgress(number + 1, screen);
  }
  header.Set(ItmHeader::Count, kept);
  files.work.Write(0, header.As<ItemRec>());
  Checked(files.work.Flush());
  return count - kept;
}

void ReplaceItemFile(const StripFiles& files, Services& s) {
  const Result<> copied = s.futil.FCopy(files.work.F_Title(), files.items.F_Title());
  if (!copied) s.errors.FatalStop(copied.Message());
  Ignore(s.futil.EraseFile(files.work.F_Title()));
}

void ShowStripCount(int stripped, Services& s) {
  s.screen.S_ClrScr();
  s.screen.S_WriteLn();
  s.screen.S_WriteLn(stripped, " record", stripped == 1 ? " was " : "s were ", "stripped.");
  s.screen.S_Write("Touch the space bar to return to the Main Menu. ");
  s.keys.GetCommandKey(' ', Option::Beep);
}

void StripBid(Services& s) {
  if (!AskStrip(s)) return;
  StripFiles files = OpenStripFiles(s);
  const int stripped = StripRecords(files, s.screen);
  ReplaceItemFile(files, s);
  ShowStripCount(stripped, s);
}

}  // namespace

const ProgramMain NilStripMain(StripBid, RunErrorReport{"NILSTRIP"});

}  // namespace kv
