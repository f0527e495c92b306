#include "programs/customiz/tap_chart_grid.h"

#include <algorithm>

#include "common/text_reader.h"
#include "digitizer/tap_chart.h"
#include "kit/strings.h"

namespace kv::customiz {
namespace {

constexpr int kBandColumns = 7;

bool HasToolLayout(std::string_view version_line) {
  const auto header = ParseMenuHeader(version_line, {});
  return header && header->columns == TapChartGrid::kColumns && header->rows == TapChartGrid::kRows &&
         header->cell_width == TapChartGrid::kCellWidth;
}

}  // namespace

Result<TapChartGrid> TapChartGrid::ReadTapChart(FileSystem& files, std::string_view path, std::int64_t most) {
  const Failure refused{Concat(path, " is not a TapChart of 39 by 6 by 11.")};
  const Io<std::string> bytes = ReadWhole(files, path, most);
  if (!bytes && bytes.Error() == IoError::NoMemory) return refused;
  if (!bytes) return Failure{Concat("Unable to open ", path, " (", bytes.Error(), ')')};
  const Io<TextLines> text = TextLines::SplitWithin(*bytes, 1, most - std::ssize(*bytes));
  TapChartGrid grid;
  if (!text || text->lines.empty() || !HasToolLayout(text->lines.front()) ||
      !grid.TakeCells(std::span(text->lines).subspan(1)))
    return refused;
  grid.version_line_ = text->lines.front();
  grid.tail_ = text->tail;
  return grid;
}

Io<> TapChartGrid::WriteTapChart(FileSystem& files, std::string_view path) const {
  TextLines text{.lead = {kCtrlZ}, .lines = {version_line_}, .tail = tail_};
  for (int line = 0; line < cell_lines_; ++line) text.lines.push_back(BuildCellLine(line));
  return ReplaceWhole(files, path, text.Join());
}

void TapChartGrid::SetCell(int row, int column, std::string_view text) {
  cells_.at(row - 1).at(column - 1) = PadRight(text, kCellWidth);
  cell_lines_ = std::max(cell_lines_, (column - 1) / kBandColumns * kRows + row);
}

// The cells land where the digitizer puts them: a band starts after the last cell of the line that ended the
// band before. False for a cell beyond the grid, and for a cell that the next band covers, which the
// digitizer never types and a save would move.
bool TapChartGrid::TakeCells(std::span<const std::string> lines) {
  int row = 0;
  int band_start = 0;
  int widest = 0;  // the last column that a cell has reached
  for (const std::string& line : lines) {
    row = row % kRows + 1;
    if (row == 1 && widest > band_start) return false;
    int column = band_start;
    for (const std::string& cell : SplitCells(line, kCellWidth)) {
      if (++column > kColumns) return false;
      SetCell(row, column, cell);
    }
    widest = std::max(widest, column);
    if (row == kRows) band_start = column;
  }
  return true;
}

// Lines count from 0.
std::string TapChartGrid::BuildCellLine(int line) const {
  const int first = line / kRows * kBandColumns + 1;
  std::string text;
  for (int column = first; column < first + kBandColumns && column <= kColumns; ++column)
    text += PadRight(Cell(line % kRows + 1, column), kCellWidth);
  return Concat(text, kLineMark);
}

}  // namespace kv::customiz
