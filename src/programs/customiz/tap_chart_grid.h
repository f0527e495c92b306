// A TapChart file as the tool edits it: the cells as they are written, in the one layout that it knows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/whole_file.h"

namespace kv::customiz {

// Rows count from 1 at the top of the paper menu, and columns from 1 at its left.
class TapChartGrid {
 public:
  static constexpr int kColumns = 39;
  static constexpr int kRows = 6;
  static constexpr int kCellWidth = 11;
  static constexpr std::string_view kLineMark = "x";  // ends each cell line, so that its blanks are kept

  // Refuses a file that saving would damage, and one that would take more than `most` bytes of memory.
  static Result<TapChartGrid> ReadTapChart(FileSystem& files, std::string_view path, std::int64_t most);

  // After a failure the file is as it was.
  Io<> WriteTapChart(FileSystem& files, std::string_view path) const;

  // Empty for a cell that the file lacks.
  const std::string& Cell(int row, int column) const { return cells_.at(row - 1).at(column - 1); }
  void SetCell(int row, int column, std::string_view text);

 private:
  bool TakeCells(std::span<const std::string> lines);
  std::string BuildCellLine(int line) const;

  std::string version_line_;
  std::string tail_;
  std::array<std::array<std::string, kColumns>, kRows> cells_;
  int cell_lines_ = 0;  // as many as hold all the cells that have been set
};

}  // namespace kv::customiz
