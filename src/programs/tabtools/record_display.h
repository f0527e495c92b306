// The lines in which TABDEBUG shows a record.
#pragma once

#include <string>
#include <vector>

#include "tablestore/map_records.h"

namespace kv::tabtools {

// In the layout that the record's number calls for.
std::vector<std::string> RecordLines(int number, const MapRecord& record);

}  // namespace kv::tabtools
