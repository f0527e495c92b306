/*
 * Writes the digitizer's menus, each both as a tap chart and as a pad file, from one list of
 * columns. WriteMenu joins the keyboard, size and item columns, then hands the same list to
 * TapChartFile for the text layout and through PadBoxes to PadFile for the macros. Columns may be
 * shorter than six rows, and the chart pads out whatever is lacking.
 */
#include "sample/menus.h"

#include "digitizer/kv_mouse.h"
#include "screen/macro_file.h"

namespace kv::sample {
namespace {

using Column = std::vector<std::string>;

constexpr int kColumns = 39;
constexpr int kRows = 6;
constexpr int kBandWidth = 7;
constexpr int kCellWidth = 11;

// Every menu starts with the keys that any prompt needs.
const std::vector<Column> kKeyboard{
    {"1", "4", "7", ".", "Y", "Q"}, {"2", "5", "8", "0", "N", "'BS'"},
    {"3", "6", "9", "-", "/", "~"}, {"'UA'", "'DA'", "'LA'", "'RA'", "S", "A"},
    {"B", "C", "D", "E", "F", "G"},
};

// Both size lists have two columns, so the items begin at the eighth column in imperial and metric
// menus alike.
const std::vector<Column> kInchSizes{{"1/2~", "3/4~", "1~", "1-1/4~", "1-1/2~", "2~"},
                                     {"2-1/2~", "3~", "4~", "6~", "8~", "10~"}};
const std::vector<Column> kMetricSizes{{"15~", "20~", "25~", "32~", "40~", "50~"},
                                       {"65~", "80~", "100~", "150~", "200~", "250~"}};

const std::vector<Column> kPipingItems{{"P01~", "P02~", "102~", "103~", "104~", "105~"},
                                       {"106~", "107~", "108~", "109~", "110~"},
                                       {"V01~", "V02~", "V03~", "V04~"}};
const std::vector<Column> kDrainageItems{{"P01~", "102~", "103~", "106~", "107~"},
                                         {"202~", "203~", "204~", "205~", "206~", "302~"}};

// Gives an empty cell beyond the last column or below a short one, so callers can walk the full
// grid.
std::string CellAt(const std::vector<Column>& columns, int column, int row) {
  return column < std::ssize(columns) && row < std::ssize(columns[column]) ? columns[column][row] : "";
}

// The same menu in the pad's top left corner.
std::map<std::string, std::string> PadBoxes(const std::vector<Column>& columns) {
  TapChart chart(1, 1);
  std::map<std::string, std::string> boxes;
  for (int column = 0; column < std::ssize(columns); ++column)
    for (int row = 0; row < std::ssize(columns[column]); ++row) {
      // The one-cell chart serves as a converter: a cell goes in as spelled in the menu and comes
      // out as the keys it stands for.
      chart.SetCell({1, 1}, columns[column][row]);
      boxes[PadBox{column + 1, PadBox::kRows - row}.Name()] = chart.Keys({1, 1});
    }
  return boxes;
}

void WriteMenu(const Installation& installation, DgMode mode, const std::vector<Column>& sizes,
               const std::vector<Column>& items) {
  std::vector<Column> columns = kKeyboard;
  columns.insert(columns.end(), sizes.begin(), sizes.end());
  columns.insert(columns.end(), items.begin(), items.end());
  installation.Write(Concat(kDataDir, *MenuName(mode), ".TXT"), TapChartFile(columns));
  installation.Write(Concat(kDataDir, *MenuName(mode), ".PAD"), PadFile(PadBoxes(columns)));
}

}  // namespace

std::string TapChartFile(const std::vector<Column>& columns) {
  std::vector<std::string> lines{Concat("TapChart Vers. [4] ", kColumns, ' ', kRows, ' ', kCellWidth)};
  // The 39 columns are too wide for one line, so they are written in bands of seven, six rows to a
  // band. Bands start at 0, 7 and so on to 35, and the last has just four columns.
  for (int band = 0; band < kColumns; band += kBandWidth)
    for (int row = 0; row < kRows; ++row) {
      std::string line;
      for (int column = band; column < std::min(band + kBandWidth, kColumns); ++column)
        line += PadRight(CellAt(columns, column, row), kCellWidth);
      lines.push_back(line + 'x');
    }
  return MarkedTextOf(lines);
}

std::string PadFile(const std::map<std::string, std::string>& boxes) {
  // The first slot holds the pad version, so the boxes start at slot 1. They follow in the map's
  // order of names, and at throws if there are more boxes than slots.
  MacroEngine::Slots slots{Macro{kPadVersionKey, {KeyWord::Of(' ')}, std::string(kPadVersion)}};
  std::size_t used = 1;
  for (const auto& [name, characters] : boxes) {
    // Takes a name of one letter and a number counted from the top, while PadBox counts rows the
    // other way: A1 is column 1 in row kRows, and B3 is column 2 in row kRows - 2.
    const PadBox box{name.front() - 'A' + 1, PadBox::kRows + 1 - std::stoi(name.substr(1))};
    Macro& macro = slots.at(used++).emplace(Macro{box.MacroKey(), {}});
    for (const char character : characters) macro.keys.push_back(KeyWord::Of(character));
  }
  return MacroFileBytes(slots);
}

void WriteMenus(const Installation& installation) {
  WriteMenu(installation, DgMode::PipingImperial, kInchSizes, kPipingItems);
  WriteMenu(installation, DgMode::DwvImperial, kInchSizes, kDrainageItems);
  WriteMenu(installation, DgMode::PipingMetric, kMetricSizes, kPipingItems);
  WriteMenu(installation, DgMode::DwvMetric, kMetricSizes, kDrainageItems);
}

}  // namespace kv::sample
