// The summary spreadsheets, the release disk in drive A, and the unzip script.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sample/installation.h"

namespace kv::sample {

inline const std::string kMasterSheet = kDataDir + "MASTER.WK1";
inline const std::string kMasterSheetBackup = kDataDir + "MASBAK.WK1";
inline const std::string kUnzipProgram = kToolsDir + "PKUNZIP";

// A worksheet with labels down its first column.
std::string WorksheetOf(const std::vector<std::string>& labels);

// A zip archive of one file, stored without compression.
std::string ZipOf(std::string_view name, std::string_view contents);

void WriteSpreadsheets(const Installation& installation);

}  // namespace kv::sample
