/*
 * Sorts items in a memory buffer and, when that fills up, through numbered run files that are
 * merged until one holds everything. AddRec writes the full buffer out as a run before it takes
 * the next item. DoneAdding either sorts the buffer alone or writes the rest and merges, and
 * GetRec then reads from whichever place has the result. The count of runs decides between the two
 * ways throughout.
 */
#include "programs/tabtools/merge_sort.h"

#include <algorithm>

namespace kv::tabtools {
namespace {

constexpr std::int64_t kLargestBuffer = 65520;
constexpr int kSpareItems = 2;
constexpr int kRunsPerMerge = 4;

SortBuffer Usortm1(Services& s, int reserve) {
  const std::int64_t room = std::min(s.memory.MaxAvail(), kLargestBuffer) - reserve;
  // At least one item is allowed for, even when the reserve is larger than the memory available.
  const std::int64_t maxitems = std::max<std::int64_t>(room / RunRec::kSize - kSpareItems, 1);
  const std::int64_t buffer_size = maxitems * RunRec::kSize;
  s.memory.MustGetMem(buffer_size);
  if (s.sysdata.GetToggle(Toggle::DebugTrace)) {
    s.console.WriteLn("Usortm1: maxitems = ", maxitems, " recsize (bytes) = ", RunRec::kSize,
                      " buffsize = ", buffer_size, " bytes");
    s.screen.FollowConsole();
  }
  return SortBuffer(maxitems);
}

// A run that is being merged, and the least of its items that are left.
struct Entry {
  RunFile* run;
  SortItem item;
};

// Brings the least entry to the front. Of equal ones, the first wins.
void SelectLeast(std::vector<Entry>& entries) {
  // The scan is linear, which is cheap because a merge has at most four entries.
  const auto less = [](const Entry& a, const Entry& b) { return CompareItems(a.item, b.item) < 0; };
  std::iter_swap(entries.begin(), std::ranges::min_element(entries, less));
}

void MergeRuns(std::vector<RunFile>& runs, RunFile output) {
  std::vector<Entry> entries;
  // The entries point into the vector of runs, so that must not grow or move during the merge. A
  // run without items gets no entry.
  for (RunFile& run : runs)
    if (const std::optional<SortItem> item = run.ReadRun()) entries.push_back({&run, *item});

  while (!entries.empty()) {
    SelectLeast(entries);
    Entry& least = entries.front();
    output.Append(least.item);
    if (const std::optional<SortItem> next = least.run->ReadRun()) {
      least.item = *next;
    } else {
      // The run is used up, so the last entry takes its place and the list shrinks. The merge ends
      // when no entry is left.
      least = entries.back();
      entries.pop_back();
    }
  }
  output.Finish();
}

}  // namespace

MergeSort::MergeSort(Services& s, std::string_view directory, int reserve)
    : s_(s), directory_(directory.empty() ? "\\" : directory), buffer_(Usortm1(s, reserve)) {}

void MergeSort::AddRec(const SortItem& item) {
  if (!buffer_.RoomInMemory()) WriteRun();
  // The limit is checked before the item is stored: item 32767 is accepted, and the next one ends
  // the program.
  if (++total_ > kMostItems) SortError("Too many records in Mergesort");
  buffer_.IntoSort(item);
}

void MergeSort::DoneAdding() {
  done_ = true;
  if (runs_ == 0) return SortMemory();

  // The buffer can't be empty here, since a run is written only when another item is about to
  // follow it.
  WriteRun();
  // Each merge adds its output to the end of the queue that the loop is working through. With 6
  // runs, 1 to 4 go to 7, then 5 to 7 go to 8. The next first is 9, which is past the last run, so
  // the loop stops and run 8 holds all the items.
  for (int first = 1; first < runs_; first += kRunsPerMerge) {
    const int last = std::min(first + kRunsPerMerge - 1, runs_);
    std::vector<RunFile> runs = OpenRuns(first, last);
    ++runs_;
    s_.screen.StatusMessage(Concat("Merging files ", first, " - ", last, " to ", runs_));
    MergeRuns(runs, OpenRun(runs_, OpenMode::Create));
  }
  s_.screen.StatusMessage(" ");
}

void MergeSort::BeginReading() {
  // The run with the highest number is the output of the last merge, so it alone has the whole
  // sequence.
  if (runs_ > 0) final_run_ = OpenRun(runs_, OpenMode::Read);
  buffer_.RewindMemory();
}

std::optional<SortItem> MergeSort::GetRec() {
  if (!done_) USortFail("GetRec called with previously calling DoneAdding");
  return final_run_ ? final_run_->ReadRun() : buffer_.NextInMemory();
}

RunFile MergeSort::OpenRun(int run, OpenMode mode) {
  auto file = RecordFile<RunRec>::Open(s_.files, RunName(run), mode);
  if (!file) USortFail("Unable to open temporary file.");
  return RunFile(*std::move(file));
}

std::vector<RunFile> MergeSort::OpenRuns(int first, int last) {
  // The output of a merge is as large as its inputs together, and these stay on the disk, so the
  // free space must hold their sum. A failure to learn the free space is treated like a lack of
  // it.
  Check4Room(first, last);
  std::vector<RunFile> runs;
  for (int run = first; run <= last; ++run) runs.push_back(OpenRun(run, OpenMode::Read));
  return runs;
}

std::int64_t MergeSort::RunSize(int run) {
  const auto file = RecordFile<RunRec>::Open(s_.files, RunName(run), OpenMode::Read);
  if (!file) USortFail("Filesize unable to open: " + RunName(run));
  return file->F_Length();
}

// After Ctrl-A the merge is tried all the same: if the disk does fill up, the write says so.
void MergeSort::Check4Room(int first, int last) {
  std::int64_t needed = 0;
  for (int run = first; run <= last; ++run) needed += RunSize(run);
  const Io<std::int64_t> free = s_.files.FreeSpace(directory_);
  if (free && *free >= needed) return;
  const Point cursor = s_.screen.S_WhereXY();
  s_.errors.ErrorBox("MSRT3:Check4Room: Not Enough room.", Severity::Fatal);
  s_.screen.S_GotoXY(cursor);
}

void MergeSort::SortMemory() {
  s_.screen.StatusMessage("Sorting memory.");
  buffer_.SortMemory();
  s_.screen.StatusMessage(" ");
}

// Moves the buffer's items to a new run.
void MergeSort::WriteRun() {
  // Runs are numbered from 1, which lets a count of 0 mean that everything is still in memory.
  RunFile run = OpenRun(++runs_, OpenMode::Create);
  SortMemory();
  s_.screen.StatusMessage("Writing intermediate results to disk");
  buffer_.RewindMemory();
  while (const std::optional<SortItem> item = buffer_.NextInMemory()) run.Append(*item);
  run.Finish();
  // Without this AddRec would find no room for the item that caused the run to be written.
  buffer_.ClearMemory();
  s_.screen.StatusMessage(" ");
}

void MergeSort::USortFail(std::string_view message) {
  Stop(Concat("USort: ", message), "Press space key to return to main menu", Option::Beep);
}

void MergeSort::SortError(std::string_view message) {
  s_.screen.Beep();
  Stop(message, "Type a space to return to the main menu", Option::Echo | Option::Beep);
}

// Shows the message and the prompt, waits for the space key and then throws, so callers need no
// path for going on after a failure.
void MergeSort::Stop(std::string_view message, std::string_view prompt, FieldOptions options) {
  s_.screen.S_ClrLine(s_.screen.ErrorLine());
  s_.screen.S_Write(message);
  s_.screen.S_ClrLine(s_.screen.StatusLine());
  s_.screen.S_Write(prompt);
  s_.keys.GetCommandKey(' ', options);
  throw Halt{0};
}

}  // namespace kv::tabtools
