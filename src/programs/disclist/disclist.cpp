/*
 * Prints the discount groups that occur in the current bid's RC file. The user confirms first,
 * then the file is checked and scanned into a set with one bit per group number, and last the set
 * is walked in ascending order while the table supplies ID, label and amount. Since the set keeps
 * no counts, a group used by many records is printed once.
 */
#include "programs/disclist/disclist.h"

#include <bitset>

#include "programs/disclist/disc_table.h"
#include "programs/disclist/rc_record.h"

namespace kv {
namespace {

using RcFile = RecordFile<RcRecord>;
using GroupSet = std::bitset<256>;

constexpr int kRecordsPerDot = 10;
constexpr int kRecordsPerLine = 400;

bool ListIntro(Services& s) {
  s.screen.S_ClrScr();
  for (const char* line :
       {"", "", "This program will list out the the ", "discounts that appear in your current",
        "bid's CHECK output file.", "", "Please turn on the printer. ", ""})
    s.screen.S_WriteLn(line);
  s.screen.S_Write("Do you want to continue? (Y or N)? ");
  // N and Escape both decline.
  if (s.keys.GetCommandKey({Key::Escape, "NY"}, UpperBeep) != 'Y') return false;
  s.screen.S_WriteLn();
  s.screen.S_WriteLn("Gathering discount information...");
  return true;
}

RcFile OpenRcFile(Services& s) {
  Io<RcFile> file = RcFile::Open(s.files, s.sysdata.MustGetSys().BidFile("RC", ".DAT"), OpenMode::Read);
  if (!file) s.errors.FatalStop("You must run RECAP before listing discounts", file.Error());
  // Record 0 is a header that carries the status, so it is read before the file is handed on.
  if (file->Read(0).Get(RcRecord::CheckStatus) != RcRecord::kChecked)
    s.errors.ErrorBox("You must run CHECK before listing discounts", Severity::Fatal, 0);
  return *std::move(file);
}

// A file that ends within a record has been cut short, and reading that record is a run-time error.
GroupSet ScanDiscGroups(RcFile file, ShadowScreen& screen) {
  GroupSet groups;
  // The test asks whether a record starts before the end of the file. With 53-byte records, a
  // length of 106 reads records 0 and 1, while 107 also tries record 2.
  for (std::int64_t count = 0; count * RcRecord::kSize < file.F_Length();) {
    groups.set(file.Read(count++).Get(RcRecord::DiscGroup));
    // The count has already been raised by the read, so the first dot follows the tenth record. At
    // 400 records a line ends after 40 dots.
    if (count % kRecordsPerDot == 0) screen.S_WriteChar('.');
    if (count % kRecordsPerLine == 0) screen.S_WriteLn();
  }
  return groups;
}

std::string DiscTitle(TableStore& store) {
  const std::optional<FoundTable> found =
      store.tables.FindTable(store.categories.LastIndex(), kDiscountTableName);
  // Without a discount table the heading is printed with an empty title.
  return found ? found->mtab.Get(mtab_info::title) : "";
}

void PrintHeading(SafePrintObj& report, TableStore& store) {
  report.P_WriteLn("The following discounts are in the CHECK output file: ");
  report.P_WriteLn();
  report.P_WriteLn();
  report.P_WriteLn("Discount          ", DiscTitle(store));
  report.P_WriteLn(" Table");
  report.P_WriteLn("  Row   ID            Label             Amount");
  report.P_WriteLn("----------------------------------------------");
}

void PrintGroup(SafePrintObj& report, int group, const DiscGroupRow& row) {
  report.P_WriteIntW(group, 4);
  // Widths of 4, 3, 5, 2, 24 and 2 put 40 characters before the amount. The heading is fixed text,
  // so a changed width has to be matched there by hand.
  report.P_Write(")  ", PadRight(row.dg_id, DiscGroupRow::kIdWidth), "  ",
                 PadRight(row.dg_label, DiscGroupRow::kLabelWidth), "  ");
  report.PrintReal(row.dgamt, 2, 5);
  report.P_WriteLn();
}

void PrintDiscList(Services& s, TableStore& store, const GroupSet& groups) {
  // The categories have to be set up first, because the title in the heading is looked up through
  // them.
  if (!store.categories.I_Category()) s.errors.FatalStop("Error, trouble initalizing category.");
  SafePrintObj report(s.printing);
  report.P_Open();
  PrintHeading(report, store);

  DiscTable table(store, s);
  // The scope check and the loading come before the first row is asked for, but after the heading
  // has been written.
  table.Discount();
  table.LoadDiscTable();
  for (int group = 1; group <= LoadedTable::kMostRows; ++group) {
    if (!groups[group]) continue;
    const std::optional<DiscGroupRow> row = table.GetDiscInfo(group);
    if (!row) s.errors.ErrorBox("Error, trouble reading the discount groups.", Severity::Fatal);
    // Reached without a row only if the program goes on after the fatal box; the line then shows
    // ERROR twice and an amount of 0.
    PrintGroup(report, group, row.value_or(DiscGroupRow{"ERROR", "ERROR"}));
  }
  report.P_FormFeed();
  report.P_WriteLn();
  report.P_Close();
}

void ListDiscounts(Services& s) {
  TableStore store(s);
  if (!ListIntro(s)) return;
  // The scan takes the file over by value, so the file object is gone before printing begins.
  const GroupSet groups = ScanDiscGroups(OpenRcFile(s), s.screen);
  PrintDiscList(s, store, groups);
}

}  // namespace

// A const at namespace scope is private to its source unless declared extern before, so the header
// has to be included here for the program's main to link.
const ProgramMain DiscountListMain(ListDiscounts, RunErrorReport{});

}  // namespace kv
