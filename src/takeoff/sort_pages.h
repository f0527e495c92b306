// Where the records of a paged sort live: in pages of memory, and in a work file once they outgrow them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace kv {

// Messages quote these numbers.
enum class SortResult {
  Sorted = 0,
  NoMemory = 3,
  ItemTooSmall = 8,
  TooManyItems = 9,
  WriteFailed = 10,
  ReadFailed = 11,
  NoWorkFile = 12,
};

// Thrown by SortPages, and caught by SortRun.
struct SortFailure {
  SortResult result;
};

class SortPages {
 public:
  // Two records whose pages are to stay in memory.
  struct Keep {
    int first;
    int second;
  };

  // Divides the largest free block into three pages or more.
  SortPages(FileSystem& files, std::int64_t largest_block, int item_size);

  // Erases the work file.
  ~SortPages();
  SortPages(const SortPages&) = delete;
  SortPages& operator=(const SortPages&) = delete;

  int Count() const { return count_; }

  // These give a record's bytes, which stay where they are until another page is brought in.
  char* Append();
  const char* ToRead(int number, Keep keep) {
    return InArena() ? ArenaBytes(number) : BytesOf(number, EnsurePage(number, keep));
  }
  char* ToChange(int number, Keep keep) {
    if (InArena()) return ArenaBytes(number);
    Slot& slot = EnsurePage(number, keep);
    slot.changed = true;
    return BytesOf(number, slot);
  }

 private:
  struct Slot {
    std::span<char> bytes;
    int page = 0;
    bool changed = false;
  };

  // A page holds a power of two of records, since a division for every record that a comparison looks at
  // would cost more than the comparison.
  int PageOf(int number) const { return number >> page_shift_; }
  int PlaceInPage(int number) const { return number & ((1 << page_shift_) - 1); }

  // Until the records outgrow the slots, slot s holds page s, and the records lie side by side. A sort that
  // fits in memory, which is the usual one, thus finds a record at once, and keeps no account of changes.
  bool InArena() const { return !work_file_; }
  char* ArenaBytes(int number) const {
    return arena_.get() + static_cast<std::ptrdiff_t>(number) * item_size_;
  }

  Slot& EnsurePage(int number, Keep keep) {
    Slot* const slot = slot_of_page_[PageOf(number)];
    return slot != nullptr ? *slot : BringIn(PageOf(number), keep);
  }
  char* BytesOf(int number, const Slot& slot) const {
    return slot.bytes.data() + static_cast<std::ptrdiff_t>(PlaceInPage(number)) * item_size_;
  }

  void AddPage();
  Slot& BringIn(int page, Keep keep);
  void Vacate(Slot& slot);

  FileSystem& files_;
  int item_size_;
  int page_shift_ = 0;
  std::int64_t page_size_ = 0;
  int count_ = 0;
  std::unique_ptr<char[]> arena_;  // the slots' pages
  std::vector<Slot> slots_;
  std::vector<Slot*> slot_of_page_;  // null for a page that is only in the work file
  std::unique_ptr<File> work_file_;
};

}  // namespace kv
