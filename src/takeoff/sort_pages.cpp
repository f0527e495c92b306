#include "takeoff/sort_pages.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace kv {
namespace {

constexpr std::string_view kWorkFileName = "SOWRK.$$$";

constexpr int kLeftFree = 2000;
constexpr int kLargestPage = 65534;
constexpr int kPageUnit = 128;

// Two that must stay, and one to replace.
constexpr std::int64_t kFewestSlots = 3;

// Larger pages are whole disk sectors.
constexpr int kMostUnalignedUnits = 20;
constexpr int kUnitsPerSector = 4;

}  // namespace

SortPages::SortPages(FileSystem& files, std::int64_t largest_block, int item_size)
    : files_(files), item_size_(item_size) {
  if (item_size <= 1) throw SortFailure{SortResult::ItemTooSmall};
  const std::int64_t free = largest_block - std::int64_t{2} * item_size - kLeftFree;
  slots_.resize(std::max(free / kLargestPage + 1, kFewestSlots));
  std::int64_t units = free / kPageUnit / std::ssize(slots_);
  if (units > kMostUnalignedUnits) units -= units % kUnitsPerSector;
  const std::int64_t fitting = units * kPageUnit / item_size;
  if (fitting <= 0) throw SortFailure{SortResult::NoMemory};
  page_shift_ = std::countr_zero(std::bit_floor(static_cast<std::uint64_t>(fitting)));
  page_size_ = (std::int64_t{1} << page_shift_) * item_size;

  // Memory that is never written is never taken, so a small sort costs no more than its records.
  arena_ = std::make_unique_for_overwrite<char[]>(slots_.size() * page_size_);
  for (std::size_t slot = 0; slot < slots_.size(); ++slot)
    slots_[slot].bytes = {arena_.get() + slot * page_size_, static_cast<std::size_t>(page_size_)};
}

SortPages::~SortPages() {
  if (!work_file_) return;
  work_file_.reset();
  Ignore(files_.Erase(kWorkFileName));
}

char* SortPages::Append() {
  if (count_ == std::numeric_limits<int>::max()) throw SortFailure{SortResult::TooManyItems};
  if (PlaceInPage(count_) == 0) AddPage();
  const int number = count_++;
  return ToChange(number, {number, number});
}

// Once all slots are taken, each further page goes through the last one.
void SortPages::AddPage() {
  const std::size_t page = slot_of_page_.size();
  Slot& slot = slots_[std::min(page, slots_.size() - 1)];
  if (page == slots_.size()) {
    Io<std::unique_ptr<File>> file = files_.Open(kWorkFileName, OpenMode::Create);
    if (!file) throw SortFailure{SortResult::NoWorkFile};
    work_file_ = *std::move(file);
    // Changes went unrecorded in the arena, and none of the pages is in the work file yet.
    for (Slot& written : slots_) written.changed = true;
  }
  if (page >= slots_.size()) Vacate(slot);
  slot.page = static_cast<int>(page);
  slot_of_page_.push_back(&slot);
}

SortPages::Slot& SortPages::BringIn(int page, Keep keep) {
  Slot& slot = *std::ranges::find_if(slots_, [&](const Slot& candidate) {
    return candidate.page != PageOf(keep.first) && candidate.page != PageOf(keep.second);
  });
  Vacate(slot);
  const Io<std::size_t> read = work_file_->ReadAt(page * page_size_, slot.bytes);
  if (!read || *read < slot.bytes.size()) throw SortFailure{SortResult::ReadFailed};
  slot.page = page;
  slot_of_page_[page] = &slot;
  return slot;
}

void SortPages::Vacate(Slot& slot) {
  if (slot.changed && !work_file_->WriteAt(slot.page * page_size_, {slot.bytes.data(), slot.bytes.size()}))
    throw SortFailure{SortResult::WriteFailed};
  slot.changed = false;
  slot_of_page_[slot.page] = nullptr;
}

}  // namespace kv
