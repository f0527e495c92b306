/*
 * Sets the count in the system data header to the number of records the file reports, then mends
 * the take-off lines that point at or beyond it. The reset has to come first, because the mending
 * tests against the count that it leaves in memory. Quitting at a question and finishing the work
 * both leave by a thrown Halt.
 */
#include "takeoff/sys_repair.h"

namespace kv {
namespace {

void FlushFile(RecordFile<SysDataRec>& file, std::string_view refusal, ErrorReporter& errors) {
  if (!file.Commit()) errors.ErrorBox(refusal, Severity::Fatal);
}

void ResetCount(BidFile<SysDataRec>& systems, ErrorReporter& errors) {
  FlushFile(systems.file, "F1 fail.", errors);
  auto header = systems.file.Read(0).As<SysHeader>();
  header.Set(SysHeader::Count, systems.file.Count());
  systems.file.Write(0, header.As<SysDataRec>());
  systems.count = header.Get(SysHeader::Count);
  FlushFile(systems.file, "F2 fail.", errors);
}

char AskOrHalt(Services& s, std::string_view question, char halting_key) {
  s.screen.S_ClrLine(s.screen.StatusLine());
  s.screen.S_Write(question);
  const char key = UpCase(s.keyboard.ReadChar());
  if (key == halting_key) throw Halt{0};
  return key;
}

void MendLines(BidFileSet& bid, bool zero, TextWriter& printer) {
  for (int number = 1; number < bid.items.count; ++number) {
    ItemRec line = bid.items.file.Read(number);
    // With a count of 5, a line that points at 4 is left alone, and one that points at 5 is
    // mended.
    if (line.Get(ItemRec::Syspt) < bid.systems.count) continue;
    if (zero)
      line.Set(ItemRec::Qlf, ItemRec::kZeroQuantity);
    else
      line.Set(ItemRec::Syspt, 1);
    bid.items.file.Write(number, line);
    Checked(printer.Write(Concat(number, ' ')));
  }
  Checked(bid.items.file.Commit());
}

}  // namespace

void SysRepair(Services& s, BidFileSet& bid) {
  ResetCount(bid.systems, s.errors);
  AskOrHalt(s, Concat("Nel reset to ", bid.systems.count, ".  Continue, Halt?"), 'H');
  // Any key but Q and Z means set to 1.
  const bool zero = AskOrHalt(s, "Zero or Set to 1, or Quit", 'Q') == 'Z';
  TextWriter printer = Checked(s.outputs.Rewrite(kPrinterName));
  MendLines(bid, zero, printer);
  Checked(printer.Close());
  throw Halt{0};
}

}  // namespace kv
