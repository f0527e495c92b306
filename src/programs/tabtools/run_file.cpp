/*
 * Converts sort items to 11-byte file records and back. Reading and appending move one shared
 * position that starts at 0, so an object serves either to write a run or to read one.
 */
#include "programs/tabtools/run_file.h"

namespace kv::tabtools {

std::optional<SortItem> RunFile::ReadRun() {
  if (next_ == file_.Count()) return std::nullopt;
  const RunRec record = file_.Read(next_++);
  return SortItem{record.Get(RunRec::start), record.Get(RunRec::end), record.Get(RunRec::rec_loc),
                  record.Get(RunRec::empty)};
}

void RunFile::Append(const SortItem& item) {
  RunRec record;
  record.Set(RunRec::start, item.start);
  record.Set(RunRec::end, item.end);
  record.Set(RunRec::rec_loc, item.rec_loc);
  record.Set(RunRec::empty, item.empty);
  file_.Write(next_++, record);
}

}  // namespace kv::tabtools
