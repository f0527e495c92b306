// Printing the item data, the category labels and a TapChart.
#pragma once

#include <string_view>

#include "screen/services.h"

namespace kv::customiz {

// Asks whether to print the file on the floppy or the one in use.
void PrintItemData(Services& s);

void PrintCategoryLabels(Services& s);

// Prints the menu on its side: each of its columns is a row of six boxes. A key stops it, and stays waiting.
void PrintTapChart(Services& s, std::string_view path);

}  // namespace kv::customiz
