/*
 * Prints the item data, the category labels and the tap charts. Each listing reads its text line
 * by line and writes to a report that it opens and closes itself. The tap chart is the involved
 * one: the file stores it in bands of rows, while the paper shows it turned, with each column of
 * the chart as a line of boxes. ReadBand, TakeColumn and PrintColumn do that turning for one band
 * at a time.
 */
#include "programs/customiz/listings.h"

#include <algorithm>

#include "common/conv_unit.h"
#include "programs/customiz/category_editor.h"
#include "programs/customiz/dialogue.h"
#include "programs/customiz/tap_chart_grid.h"
#include "tablestore/categories.h"
#include "takeoff/item_data_file.h"

namespace kv::customiz {
namespace {

// Counts the lines taken from the file; the two heading lines of each page come on top.
constexpr int kItemLinesPerPage = 58;
constexpr int kPrintedBoxWidth = 18;

void ShowIoError(Services& s, IoError error) {
  const bool missing = error == IoError::FileNotFound || error == IoError::PathNotFound;
  s.errors.ErrorBox(missing ? "File Not Found" : Concat("I/O Error: ", error), Severity::Warning);
}

// Gives nothing both after Escape and after a failed open. The failure has been shown by then, so
// the caller just returns.
std::optional<TextReader> OpenItemDataToPrint(Services& s) {
  s.screen.S_WriteHi(" Print the itemdata file from the F(loppy or H(ard Disk?  (or <esc>) ");
  const KeyCode disk = s.keys.GetCommandKey({Key::Escape, "FH"}, UpperBeep);
  if (disk == Key::Escape) return std::nullopt;
  Io<TextReader> text = TextReader::OpenText(
      s.files, Concat(s.sysdata.GetPath(disk == 'F' ? "FLOPPY" : "DATA"), kItemDataFileName), kLargestText);
  if (!text) {
    ShowIoError(s, text.Error());
    return std::nullopt;
  }
  text->F_SkipCtrlZ();
  return *std::move(text);
}

bool IsListedItem(std::string_view line) {
  // find(...) == 1 asks for the digits directly behind the first character, so a line starting
  // "P00" is left out.
  if (line.starts_with(kItemDataEndMark) || line.find("00") == 1) return false;
  // A line with "01" in that place is listed only under P or V: "P01" is printed, "W01" is not.
  return line.find("01") != 1 || line.starts_with('P') || line.starts_with('V');
}

// A line that is left out still counts towards the page.
void PrintItemPage(SafePrintObj& report, TextReader& text) {
  report.P_WriteLn("Code         Item Label          Joint Count");
  report.P_WriteLn("----    --------------------     ------------");
  for (int count = 0; count < kItemLinesPerPage; ++count) {
    if (text.Eof()) {
      // Past the end of the text, blank lines fill up the page.
      report.P_WriteLn(" ");
    } else if (const std::string line = Checked(text.ReadLine()); IsListedItem(line)) {
      const auto part = [&](ItemColumn column) { return Mid(line, column.offset, column.width); };
      report.P_WriteLn(part(ItemColumns::Code), Blanks(5), part(ItemColumns::Text), Blanks(10),
                       part(ItemColumns::JointCount));
    }
  }
}

// The lines of one band of the file, in the order in which they are printed: the bottom row first.
using Band = std::array<std::string, TapChartGrid::kRows>;

Band ReadBand(TextReader& text) {
  Band band;
  for (std::string& line : band) line = Checked(text.ReadLine());
  std::reverse(band.begin(), band.end());
  return band;
}

// Takes the next cell off each line, and gives them as a row of boxes. Empty when no line had one.
std::string TakeColumn(Band& band) {
  std::string boxes;
  bool any = false;
  for (std::string& line : band) {
    std::string cell = Cut(line, TapChartGrid::kCellWidth);
    // Erases what was really cut, which may be less than a full cell at the end of a line.
    line.erase(0, cell.size());
    // A line mark counts as no cell, so a band with nothing else left ends here.
    if (cell == TapChartGrid::kLineMark) cell.clear();
    any = any || !cell.empty();
    // The last character of the cell is dropped before trimming and is not printed.
    const std::string shown = Trim(Cut(cell, Length(cell) - 1));
    // A line without a cell still gives an empty box, which keeps the other rows under their
    // numbers.
    boxes += PadRight("| " + Centre(shown, kPrintedBoxWidth - 2), kPrintedBoxWidth);
  }
  // Each box is 18 wide and opens with its own bar, so the row needs one more bar to close it.
  return any ? boxes + '|' : "";
}

std::string TapChartHeading() {
  std::string heading = Blanks(6);
  // Counts down because ReadBand has put the bottom row first.
  for (int row = TapChartGrid::kRows; row >= 1; --row) heading += PadRight(IntToStr(row), kPrintedBoxWidth);
  return heading;
}

void PrintColumn(SafePrintObj& report, std::string_view boxes, int number) {
  // One bar plus 18 characters for each row, the same width as the boxes of TakeColumn.
  std::string separator = "|";
  for (int row = 0; row < TapChartGrid::kRows; ++row) separator += PadLeft("|", kPrintedBoxWidth);
  const std::string rule = Repeat('-', Length(separator)) + ' ';
  report.P_WriteLn(rule);
  report.P_WriteLn(separator, "  ", number);
  report.P_WriteLn(boxes);
  report.P_WriteLn(separator);
  report.P_WriteLn(rule);
}

void PrintBands(Services& s, SafePrintObj& report, TextReader& text) {
  text.F_SkipCtrlZ();
  // The first line of the file belongs to no band and is skipped.
  Checked(text.ReadLine());
  // The column number runs on from one band to the next.
  for (int columns = 0; !text.Eof();) {
    Band band = ReadBand(text);
    for (std::string boxes = TakeColumn(band); !boxes.empty(); boxes = TakeColumn(band)) {
      // A waiting key stops the listing, without the closing heading; PrintTapChart still ends the
      // page and closes the report.
      if (s.keys.KeyReady()) return;
      PrintColumn(report, boxes, ++columns);
    }
  }
  report.P_WriteLn(TapChartHeading());
}

}  // namespace

void PrintItemData(Services& s) {
  std::optional<TextReader> text = OpenItemDataToPrint(s);
  if (!text) return;
  SafePrintObj report(s.printing);
  report.P_Open();
  // The first line after the heading stands for no item.
  for (int count = 0; count <= kItemDataHeadingLines; ++count) Checked(text->ReadLine());
  // The body runs at least once, so a file with no items still feeds one page.
  do {
    if (!text->Eof()) PrintItemPage(report, *text);
    report.P_FormFeed();
  } while (!text->Eof());
  report.P_Close();
}

void PrintCategoryLabels(Services& s) {
  SafePrintObj report(s.printing);
  report.P_Open();
  TextReader text = Checked(
      TextReader::OpenText(s.files, Concat(s.sysdata.GetPath("DATA"), kCategoryFileName), kLargestText));
  text.F_SkipCtrlZ();
  const int count = StrToInt(Checked(text.ReadLine()), &s.errors).value;
  report.P_WriteLn("Table Manager Row Labels");
  report.P_WriteLn("------------------------");
  // Stops at the count from the first line or at the end of the text, whichever comes first.
  for (int printed = 0; printed < count && !text.Eof(); ++printed)
    report.P_WriteLn(Blanks(4), Mid(Checked(text.ReadLine()), kRowLabelOffset));
  report.P_FormFeed();
  report.P_Close();
}

void PrintTapChart(Services& s, std::string_view path) {
  Io<TextReader> text = TextReader::OpenText(s.files, path, kLargestText);
  if (!text) return s.errors.ErrorBox("I/O result ", Severity::Fatal, text.Error());
  SafePrintObj report(s.printing);
  report.P_Open();
  report.P_Command(PrtCmd::Compressed);
  report.P_WriteLn(TapChartHeading());
  PrintBands(s, report, *text);
  report.P_Command(PrtCmd::SixLinesPerInch);
  report.P_EndPage();
  report.P_Close();
}

}  // namespace kv::customiz
