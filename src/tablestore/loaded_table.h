// A table in memory, as its template's commands have built it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/strings.h"
#include "tablestore/col_decl.h"
#include "tablestore/map_records.h"

namespace kv {

// The columns that a group of rows share.
struct TabSection {
  static constexpr int kMostColumns = 20;

  int CountCols() const { return static_cast<int>(cols.size()); }

  std::string name;
  std::vector<ColDecl> cols{};
  int frozen = -1;  // -1 for none
};

struct TabLine {
  static constexpr int kWidth = 140;

  // Overwrites from a column, which is not negative. What does not fit the line is dropped.
  void Place(int column, std::string_view piece);

  std::string text = Blanks(kWidth);
  std::string row_id{};
  std::optional<int> section{};  // which of the table's, once a row has been associated
};

// Rows and columns count from 1.
struct TabCell {
  int row = 0;
  int col = 0;

  bool operator==(const TabCell&) const = default;
};

// A table's record, and its number in the map.
struct TableRecord {
  mtab_info mtab;
  int rec_loc = 0;
};

struct LoadedTable {
  static constexpr int kMostRows = 250;
  static constexpr int kLongestId = 8;  // of a row or a column

  enum class IndexKind { None, Row, Col };

  int RowCount() const { return static_cast<int>(rows.size()); }

  // Null when there is no such row.
  TabLine* FindNode(int row_no) { return row_no >= 1 && row_no <= RowCount() ? &rows[row_no - 1] : nullptr; }

  std::optional<int> FindSection(std::string_view name) const;

  // None for a row without a section.
  std::span<const ColDecl> ColumnsOf(const TabLine& row) const;

  // Roughly the bytes of memory that the table takes.
  std::int64_t Footprint() const;

  TableRecord record{};
  std::vector<TabLine> title_lines{};  // text goes onto the last; none before the template's ID
  std::vector<TabLine> rows{};
  std::vector<TabSection> sections{};
  std::vector<TabCell> protected_cells{};
  int label_width = 1;
  int gt_width = 0;
  int scroll_row = 0;  // 0 for none
  IndexKind index_kind = IndexKind::None;
  std::vector<int> index_values{};  // item categories
};

}  // namespace kv
