/*
 * Works on a table in memory: lays text over fixed-width lines, and leads from a row's section
 * index to that section's columns.
 */
#include "tablestore/loaded_table.h"

#include <algorithm>

namespace kv {

void TabLine::Place(int column, std::string_view piece) {
  // At column 138 two characters still fit; from 140 on nothing is written.
  if (column < kWidth) piece.copy(&text.at(column), kWidth - column);
}

std::optional<int> LoadedTable::FindSection(std::string_view name) const {
  const auto found = std::ranges::find(sections, name, &TabSection::name);
  if (found == sections.end()) return std::nullopt;
  return found - sections.begin();
}

// The span points into the section's own vector, so adding sections or columns invalidates it.
std::span<const ColDecl> LoadedTable::ColumnsOf(const TabLine& row) const {
  if (!row.section) return {};
  return sections[*row.section].cols;
}

std::int64_t LoadedTable::Footprint() const {
  return static_cast<std::int64_t>((title_lines.size() + rows.size()) * (sizeof(TabLine) + TabLine::kWidth) +
                                   sections.size() * TabSection::kMostColumns * sizeof(ColDecl) +
                                   protected_cells.size() * sizeof(TabCell));
}

}  // namespace kv
