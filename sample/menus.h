// The menus of the digitizer and of the pad.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sample/installation.h"

namespace kv::sample {

// A TapChart file of 39 columns and 6 rows. Each column lists its cells from the top; the rest are blank.
std::string TapChartFile(const std::vector<std::vector<std::string>>& columns);

// A pad macro file with its version mark, in which the boxes, named as "A13", type these characters.
std::string PadFile(const std::map<std::string, std::string>& boxes);

// Both kinds of file for piping and for drainage, imperial and metric.
void WriteMenus(const Installation& installation);

}  // namespace kv::sample
