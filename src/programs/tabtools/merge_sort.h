// The external merge sort that puts table bodies in the order of the body file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/tabtools/run_file.h"
#include "programs/tabtools/sort_buffer.h"
#include "screen/services.h"

namespace kv::tabtools {

// One sort: AddRec for each item, DoneAdding, BeginReading, then GetRec until it gives nothing. What does not
// fit in memory goes to the files TMP1, TMP2, ... of the directory, which stay there afterwards. The sort
// tells of its progress on the status line, and any failure of it ends the program.
class MergeSort {
 public:
  static constexpr int kMostItems = 32767;

  // The reserve is the memory, in bytes, that is left to the caller.
  MergeSort(Services& s, std::string_view directory, int reserve);

  // False when the next AddRec first writes the items so far to a run.
  bool RoomInMemory() const { return buffer_.RoomInMemory(); }
  // Whether the items so far have gone to runs on the disk, so that DoneAdding writes and merges runs too.
  bool OnDisk() const { return runs_ > 0; }
  void AddRec(const SortItem& item);
  void DoneAdding();

  void BeginReading();
  std::optional<SortItem> GetRec();

 private:
  std::string RunName(int run) const { return Concat(directory_, "TMP", run); }
  RunFile OpenRun(int run, OpenMode mode);
  std::vector<RunFile> OpenRuns(int first, int last);
  std::int64_t RunSize(int run);
  void Check4Room(int first, int last);

  void SortMemory();
  void WriteRun();

  [[noreturn]] void USortFail(std::string_view message);
  [[noreturn]] void SortError(std::string_view message);
  [[noreturn]] void Stop(std::string_view message, std::string_view prompt, FieldOptions options);

  Services& s_;
  std::string directory_;
  SortBuffer buffer_;
  int total_ = 0;
  int runs_ = 0;
  bool done_ = false;
  std::optional<RunFile> final_run_;
};

}  // namespace kv::tabtools
