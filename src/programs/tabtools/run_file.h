// A work file of the merge sort: items in ascending order, written or read from first to last.
#pragma once

#include <optional>
#include <string_view>

#include "common/record.h"
#include "common/record_file.h"
#include "programs/tabtools/sort_item.h"

namespace kv::tabtools {

struct RunRec : Record<11> {
  static constexpr Int32 start{0};
  static constexpr Int32 end{4};
  static constexpr Int16 rec_loc{8};
  static constexpr Bool empty{10};
};

// A failure after the opening is a run-time error.
class RunFile {
 public:
  explicit RunFile(RecordFile<RunRec> file) : file_(std::move(file)) {}

  // Nothing at the end of the run.
  std::optional<SortItem> ReadRun();

  void Append(const SortItem& item);
  void Finish() { Checked(file_.Flush()); }

 private:
  RecordFile<RunRec> file_;
  std::int64_t next_ = 0;
};

}  // namespace kv::tabtools
