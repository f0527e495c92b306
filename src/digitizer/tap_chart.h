// A TapChart is the paper menu that lies on the digitizer. Its file says what each box types.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_reporter.h"
#include "common/fatal_and_memory.h"
#include "platform/file_system.h"

namespace kv {

// The digitizer's modes that name a menu.
enum class DgMode { None = 0, PipingImperial = 6, DwvImperial = 7, PipingMetric = 8, DwvMetric = 9 };

// The menu's file name without directory or extension, as "PMI".
std::optional<std::string_view> MenuName(DgMode mode);

// Both count from 1. Row 1 is the one nearest the origin, which is the bottom row of the paper.
struct MenuBox {
  int row = 0;
  int column = 0;

  bool operator==(const MenuBox&) const = default;
};

// The cells of a cell line as they stand in the file. A shorter remainder is ignored.
std::vector<std::string> SplitCells(std::string_view line, int cell_width);

class TapChart {
 public:
  // All the boxes are blank.
  TapChart(int columns, int rows) : columns_(columns), rows_(rows, std::vector<std::string>(columns, " ")) {}

  int Columns() const { return columns_; }
  int Rows() const { return static_cast<int>(rows_.size()); }

  // Takes the cell as it stands in the file.
  void SetCell(MenuBox box, std::string_view cell);

  // What a touch types. Never empty.
  const std::string& Keys(MenuBox box) const { return rows_.at(box.row - 1).at(box.column - 1); }

  // The box that holds a lone "~".
  std::optional<MenuBox> EnterBox() const { return enter_box_; }

 private:
  int columns_;
  std::vector<std::vector<std::string>> rows_;
  std::optional<MenuBox> enter_box_;
};

struct MenuFault {
  std::string message;
  std::optional<ErrorCode> code{};  // none when the fault has no number of its own
};

struct MenuHeader {
  int columns;
  int rows;
  int cell_width;
};

// Reads the version line. The path is for the messages.
Outcome<MenuHeader, MenuFault> ParseMenuHeader(std::string_view line, std::string_view path);

Outcome<TapChart, MenuFault> ReadMenuFile(FileSystem& files, const FatalAndMemory& memory,
                                          std::string_view path);

}  // namespace kv
