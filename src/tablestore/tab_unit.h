// Finding a table by its name, and a cell by its row and column. These tell of their failures on an error
// screen of their own, where Ctrl-A ends the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "screen/key_input.h"
#include "tablestore/table_loader.h"

namespace kv {

inline constexpr std::string_view kDiscountTableName = "DISCGRP";

struct TabHandle {
  LoadedTable table;
  TabCell found;  // by the last lookup
};

struct ById {
  std::string id;
};
struct ByNumber {
  int number;
};
// The first row whose ID is a number that is not below the value, or else the last row.
struct ByValue {
  int value;
};
using RowKey = std::variant<ByValue, ById, ByNumber>;
using ColKey = std::variant<ById, ByNumber>;

struct FoundTable : TableRecord {
  int ic = 0;
  int pos = 0;  // in the category's chain, from 1
};

class TabUnit {
 public:
  TabUnit(const Categories& categories, MapHandle& map, TableLoader& loader, ShadowScreen& screen,
          KeyInput& keys)
      : categories_(categories), map_(map), loader_(loader), screen_(screen), keys_(keys) {}

  // That there is no such table is not reported.
  std::optional<FoundTable> FindTable(int ic, std::string_view name);

  // The cell's text, trimmed.
  std::optional<std::string> GetCell(TabHandle& handle, const RowKey& row, const ColKey& col);

  // The discount group table is in the last category. Without it, the program ends in the fatal box.
  FoundTable FindDiscGrp();
  std::optional<TabHandle> LoadDgTable(int ic, int rec);
  std::optional<std::string> GetDgCell(TabHandle& handle, int row, int col) {
    return GetCell(handle, ByNumber{row}, ByNumber{col});
  }

 private:
  void TabError(std::string_view text);

  const Categories& categories_;
  MapHandle& map_;
  TableLoader& loader_;
  ShadowScreen& screen_;
  KeyInput& keys_;
};

}  // namespace kv
