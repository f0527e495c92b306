// The tests that a take-off line must pass for ITEMEDIT to act on it.
#pragma once

#include <string>
#include <string_view>

#include "common/record_file.h"
#include "programs/recordtools/item_request.h"
#include "takeoff/bid_records.h"

namespace kv::recordtools {

// A miscellaneous line has no code: it answers to any that begins with its letter of F, E, M and S.
bool CodeMatches(const ItemRec& line, const ItemRequest& request);

// Whether a line's first dimension lies in the range asked for. A dimension that is no size counts as
// size 0, and says why it is none.
struct DimensionTest {
  bool in_range = false;
  std::string fault{};
};

DimensionTest DimInRange(std::string_view dimension, const ItemRequest& request);

// Runs of lines share their system data, so the last record read is remembered.
class PipingSystems {
 public:
  explicit PipingSystems(RecordFile<SysDataRec> file) : file_(std::move(file)) {}

  bool PsdtMatches(const ItemRec& line, const ItemRequest& request);

 private:
  RecordFile<SysDataRec> file_;
  int number_ = 0;
  std::string name_;
};

}  // namespace kv::recordtools
