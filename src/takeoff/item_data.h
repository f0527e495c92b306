// The item codes that take-off lines may carry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/services.h"

namespace kv {

enum class Measure { Count, Linear, Area };

struct ItemDataEntry {
  std::string code;
  std::string text;
  Measure measure = Measure::Count;
  bool flag = false;
  int item_class = 0;
};

// In the file's order, which must be that of the codes. Entry 0 is always there, and stands for lines
// without an item code.
using ItemDataTable = std::vector<ItemDataEntry>;

// Each fault of a line is shown in the fatal box. More than 110 items are a range-check error.
ItemDataTable LoadItemData(Services& s);

// The index of the code's entry; 0 when there is none, or none that a line may carry.
int FindItemCode(const ItemDataTable& table, std::string_view code);

}  // namespace kv
