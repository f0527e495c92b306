/*
 * Holds the steps that the listings share: asking a question, opening and scanning the item file,
 * and laying out a printout. StartListing and EndListing bracket the rows that a listing writes in
 * between.
 */
#include "programs/asmlist/listing.h"

#include <algorithm>

#include "takeoff/bid_file_set.h"

namespace kv::asmlist {

KeyCode Ask(Services& s, std::string_view question, std::string_view answers, FieldOptions options) {
  s.screen.S_WriteLn();
  s.screen.S_WriteHi(question);
  const KeyCode key = s.keys.GetCommandKey({Key::Escape, answers}, options);
  // The throw unwinds the callers, so their destructors run, and it carries exit code 0.
  if (key == Key::Escape) throw Halt{0};
  return key;
}

void ShowProgress(ShadowScreen& screen, std::string_view text) {
  screen.S_ClrLine(screen.StatusLine());
  screen.S_Write(text);
}

RecordFile<ItemRec> OpenItemFile(Services& s, std::string_view refusal) {
  const std::string path = s.sysdata.MustGetSys().BidFile("TO", ".ITM");
  return MustHaveOpened(RecordFile<ItemRec>::Open(s.files, path, OpenMode::Read), Concat(refusal, path),
                        s.errors);
}

void ScanAssemblyLines(RecordFile<ItemRec>& items, const std::function<void(int)>& progress,
                       const std::function<void(const ItemRec&, int)>& visit) {
  constexpr int kProgressStep = 100;
  // Record 0 is the header, and Count includes it: a Count of 4 means that records 1 to 3 are
  // read, and a Count of 1 means none.
  const int count = items.Read(0).Get(ItmHeader::Count);
  for (int number = 1; number < count; ++number) {
    if (progress && number % kProgressStep == 0) progress(number);
    if (const ItemRec line = items.Read(number); IsAssemblyLine(line)) visit(line, number);
  }
}

std::string Row(std::initializer_list<Column> columns) {
  // A text longer than its width widens its column, and the ones behind it move right. Texts "AB",
  // "X" and "123" with widths 8, 0 and 10 start at 0, 8 and 9 in a row of 19.
  const auto width_of = [](const Column& column) { return std::max(column.width, Length(column.text)); };
  int width = 0;
  for (const Column& column : columns) width += width_of(column);
  std::string row(width, ' ');
  int start = 0;
  for (const Column& column : columns) {
    column.text.copy(&row[start], column.text.size());
    start += width_of(column);
  }
  return row;
}

void StartListing(Services& s, SafePrintObj& report, std::string_view title, std::string_view columns,
                  std::string_view rule) {
  report.P_Open();
  report.P_WriteLn();
  report.P_WriteLn();
  report.P_WriteLn(title, s.sysdata.MustGetSys().Get(SysInfoRec::ProjName));
  report.P_WriteLn();
  report.P_WriteLn(columns);
  report.P_WriteLn(rule);
}

void EndListing(SafePrintObj& report) {
  report.P_EndPage();
  report.P_Close();
}

}  // namespace kv::asmlist
