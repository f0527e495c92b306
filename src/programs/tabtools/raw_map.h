// A map file taken as it is, without the map unit's checks, so that a damaged one can be searched and mended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/record_file.h"
#include "tablestore/map_records.h"

namespace kv::tabtools {

// In all that follows, a record that cannot be read or written is a run-time error.
using RawMap = RecordFile<MapRecord>;

// The place on a chain that is asked for: the record with this number, or else the n-th.
struct ChainTarget {
  bool by_number = false;
  std::int64_t n = 0;
};

// Gives the record's number, or says where the chain gave out. The n-th is n links on, even round a circle;
// a walk to a record number stops where the chain comes back on itself.
Result<int> FindOnChain(RawMap& map, int first, ChainTarget target);

enum class Search { PointingTo, InCategory };

// A line for each record that is found, then for each category whose chain starts with record `value`.
std::vector<std::string> SearchMap(RawMap& map, Search search, std::int64_t value);

// Rebuilds the category chains, the empty chain and the counts from the flags of the records up to `last`.
// Gives an account of it line by line, or else the reason why nothing was written.
Result<std::vector<std::string>> RelinkMap(RawMap& map, std::int64_t last);

}  // namespace kv::tabtools
