/*
 * Reads a menu file into a TapChart, the grid of keys that the boxes of the paper menu type.
 * ReadMenuFile skips the first byte and has ParseMenuHeader check the version line and take the
 * menu's size from it. ReadCells then cuts the remaining lines into cells and stores them through
 * SetCell. The header's limits are checked first because the later steps rely on them. A failure
 * at any step gives a MenuFault and no chart.
 */
#include "digitizer/tap_chart.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "common/text_reader.h"
#include "screen/keys.h"

namespace kv {
namespace {

constexpr int kWidestCell = 20;
constexpr int kMostRowsOrColumns = 40;
// Used only to work out how much memory to ask for: 40 rows need 160 bytes.
constexpr int kRowPointerSize = 4;
constexpr char kEnterMark = '~';

// Differs from the next text only by its full stop. This one is for a header or a single line with
// too many columns, the next for a band that runs past the last column.
constexpr auto kTooManyColumns = "Dg.ReadDMenu: Invalid constant in menu file (col).";
constexpr auto kBeyondLastColumn = "Dg.ReadDMenu: Invalid constant in menu file (col)";
constexpr auto kTooManyRows = "Dg.ReadDMenu: Invalid constant in menu file (row)";
constexpr auto kNoRowMemory = "DG: Not enough memory to allocate menu rows.";

struct Token {
  std::string_view text;
  KeyCode key;
};

constexpr auto kTokens = std::to_array<Token>({
    {"'UA'", Key::Up},
    {"'DA'", Key::Down},
    {"'LA'", Key::Left},
    {"'BS'", Key::Backspace},
    {"'RA'", Key::Right},
});

bool CheckMenuVersion(std::string_view line) {
  const std::size_t open = line.find('[');
  // Without a '[' the comparison fails, which keeps substr from being called with a position
  // beyond the line.
  return Contains(line, "Vers.") && open < line.find(']') && line.substr(open).starts_with("[4]");
}

// The lines fill the menu in bands of columns, each band from the top row down.
Outcome<TapChart, MenuFault> ReadCells(TextReader& text, const MenuHeader& header) {
  TapChart menu(header.columns, header.rows);
  // In a menu of 10 columns and 30 rows with 5 cells to a line, the first 30 lines fill columns 1
  // to 5 and the next 30 fill columns 6 to 10.
  int row = header.rows;
  int columns_done = 0;
  while (!text.Eof()) {
    const Io<std::string> line = text.ReadLine();
    if (!line) return MenuFault{"I/O error reading " + text.F_Title(), line.Error()};
    const std::vector<std::string> cells = SplitCells(*line, header.cell_width);
    if (std::ssize(cells) > header.columns) return MenuFault{kTooManyColumns};
    // True only for a menu of 0 rows, since the end of each band sets the row back to the top.
    if (row < 1) return MenuFault{kTooManyRows};
    if (columns_done + std::ssize(cells) > header.columns) return MenuFault{kBeyondLastColumn};

    int column = columns_done;
    for (const std::string& cell : cells) menu.SetCell({row, ++column}, cell);
    if (--row == 0) {
      row = header.rows;
      // The last line of a band decides where the next band starts.
      columns_done = column;
    }
  }
  return menu;
}

}  // namespace

std::optional<std::string_view> MenuName(DgMode mode) {
  switch (mode) {
    case DgMode::PipingImperial: return "PMI";
    case DgMode::DwvImperial: return "DMI";
    case DgMode::PipingMetric: return "PMM";
    case DgMode::DwvMetric: return "DMM";
    default: return std::nullopt;
  }
}

std::vector<std::string> SplitCells(std::string_view line, int cell_width) {
  std::vector<std::string> cells;
  // A remainder shorter than a cell is dropped: 45 characters at width 20 give two cells. The
  // width must be at least 1 or the loop would not end; ParseMenuHeader sees to that.
  for (; Length(line) >= cell_width; line.remove_prefix(cell_width)) cells.push_back(Cut(line, cell_width));
  return cells;
}

void TapChart::SetCell(MenuBox box, std::string_view cell) {
  std::string keys = TrimRight(cell);
  // Tested before the mark is turned into the Enter key below. If several cells hold only the
  // mark, the last one stored is remembered.
  if (keys == std::string{kEnterMark}) enter_box_ = box;
  // Replaces the first occurrence of each token in the cell with its one key character.
  for (const auto& [text, key] : kTokens)
    if (const std::size_t place = keys.find(text); place != std::string::npos)
      keys.replace(place, text.size(), 1, key);
  std::ranges::replace(keys, kEnterMark, Key::Enter);
  // A blank cell is stored as a space, so a stored cell is not empty.
  rows_.at(box.row - 1).at(box.column - 1) = keys.empty() ? " " : keys;
}

Outcome<MenuHeader, MenuFault> ParseMenuHeader(std::string_view line, std::string_view path) {
  // Without a ']' the search result wraps round to 0 and the whole line is scanned, but
  // CheckMenuVersion then refuses it.
  std::string numbers(line.substr(line.find(']') + 1));
  // The three calls work on the same string, so their order is that of the file: columns, rows,
  // width.
  const std::optional<int> columns = GetIntToken(numbers);
  const std::optional<int> rows = GetIntToken(numbers);
  const std::optional<int> width = GetIntToken(numbers);
  if (!CheckMenuVersion(line) || !columns || !rows || !width)
    return MenuFault{Concat("Version Error in TapChart file: ", path, '.')};
  // A width below 1 gets the same message as one that is too large.
  if (*width < 1 || *width > kWidestCell)
    return MenuFault{Concat("DG: Cell size in menu file is too large. Max is ", kWidestCell, '.'), *width};
  if (*columns < 0 || *columns > kMostRowsOrColumns) return MenuFault{kTooManyColumns};
  if (*rows < 0 || *rows > kMostRowsOrColumns) return MenuFault{kTooManyRows};
  return MenuHeader{*columns, *rows, *width};
}

Outcome<TapChart, MenuFault> ReadMenuFile(FileSystem& files, const FatalAndMemory& memory,
                                          std::string_view path) {
  Io<TextReader> text = TextReader::OpenText(files, path, kLargestText);
  if (!text && text.Error() == IoError::NoMemory) return MenuFault{kNoRowMemory};
  if (!text) return MenuFault{Concat("Dgu: Unable to open ", path), text.Error()};
  // The version line begins at the second byte.
  if (!text->Seek(1)) return MenuFault{Concat("Error in ", path, " skipping Control Z")};
  const Io<std::string> version_line = text->ReadLine();
  if (!version_line) return MenuFault{Concat("Error reading version line in ", path), version_line.Error()};

  const Outcome<MenuHeader, MenuFault> header = ParseMenuHeader(*version_line, path);
  if (!header) return header.Error();
  if (!memory.TryGetMem(header->rows * kRowPointerSize)) return MenuFault{kNoRowMemory};
  // Asks for the widest cell and one byte more per column, whatever the file's own width: 40
  // columns need 840 bytes.
  if (!memory.TryGetMem(header->columns * (kWidestCell + 1)))
    return MenuFault{"DG: Not enough memory to allocate menu cols."};
  return ReadCells(*text, *header);
}

}  // namespace kv
