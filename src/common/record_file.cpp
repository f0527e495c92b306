/*
 * Buffers fixed-size records in pages keyed by their position in the file. Read and Write both go
 * through Locate, which loads a page when it is first needed; Write only marks the changed range,
 * and Flush writes it out. Put goes straight to the file but flushes first, so earlier changes
 * keep their place in the order. The length kept in memory counts buffered writes, so it can be
 * ahead of the file.
 */
#include "common/record_file.h"

#include <algorithm>

namespace kv {
namespace {

// Together these hold the largest file that 16-bit record numbers can reach, so chains can be walked in
// any order at the cost of one pass.
constexpr int kPageSize = 64 << 10;
constexpr std::size_t kMostPages = 128;

}  // namespace

Io<std::unique_ptr<RecordPages>> RecordPages::Open(FileSystem& files, std::string_view path, OpenMode mode,
                                                   int record_size) {
  Io<std::unique_ptr<File>> file = files.Open(path, mode);
  if (!file) return file.Error();
  const Io<std::int64_t> length = (*file)->OpenedSize();
  if (!length) return length.Error();
  return std::make_unique<RecordPages>(*std::move(file), path, mode, record_size, *length);
}

// A page holds whole records, so no record is ever written in two steps.
RecordPages::RecordPages(std::unique_ptr<File> file, std::string_view path, OpenMode mode, int record_size,
                         std::int64_t length)
    : file_(std::move(file)),
      path_(path),
      mode_(mode),
      record_size_(record_size),
      page_size_(kPageSize - kPageSize % record_size),
      length_(length) {}

RecordPages::~RecordPages() {
  // A destructor has no way to report a failure, so callers that need the outcome must commit or
  // flush beforehand.
  if (uncommitted_ && mode_ == OpenMode::Update) Ignore(Commit());
  if (uncommitted_ && (mode_ == OpenMode::Create || mode_ == OpenMode::Renew)) Ignore(Flush());
}

Io<> RecordPages::Read(std::int64_t number, std::span<char> record) {
  // The whole record must lie within the length. With 100 bytes and records of 30, numbers 0 to 2
  // can be read, while number 3 would end at 120 and is refused.
  if ((number + 1) * record_size_ > length_) return IoError::ReadPastEnd;
  const Io<Place> place = Locate(number);
  if (!place) return place.Error();
  place->page->bytes.copy(record.data(), record.size(), place->offset);
  return {};
}

Io<> RecordPages::Write(std::int64_t number, std::string_view record) {
  if (mode_ == OpenMode::Read) return IoError::AccessDenied;
  const Io<Place> place = Locate(number);
  if (!place) return place.Error();
  const auto [page, offset] = *place;
  record.copy(&page->bytes[offset], record.size());
  // One range covers all changes in a page. With records of 10 bytes, writing numbers 2 and 5
  // gives 20 to 60, so the unchanged records between them are written back too.
  page->changed_begin = std::min(page->changed_begin, offset);
  page->changed_end = std::max(page->changed_end, offset + record.size());
  length_ = std::max(length_, (number + 1) * record_size_);
  uncommitted_ = true;
  return {};
}

Io<> RecordPages::Put(std::int64_t number, std::string_view record) {
  if (mode_ == OpenMode::Read) return IoError::AccessDenied;
  if (number < 0) return IoError::ReadPastEnd;
  if (const Io<> flushed = Flush(); !flushed) return flushed;
  const std::int64_t position = number * record_size_;
  if (const Io<> written = file_->WriteAt(position, record); !written) return written;
  length_ = std::max(length_, position + record_size_);
  // The cached page is updated only after the write has succeeded, so a failed record is not left
  // in memory for a later flush. A page that is not cached is not loaded for this.
  if (const auto cached = pages_.find(position - position % page_size_); cached != pages_.end()) {
    std::string& bytes = cached->second.bytes;
    const auto offset = static_cast<std::size_t>(position - cached->first);
    if (bytes.size() < offset + record.size()) bytes.resize(offset + record.size());
    record.copy(&bytes[offset], record.size());
  }
  const Io<> synced = file_->Sync();
  // A Replace still needs Commit to take effect, so syncing does not settle it.
  if (synced && mode_ != OpenMode::Replace) uncommitted_ = false;
  return synced;
}

Io<> RecordPages::Flush() {
  for (auto& [start, page] : pages_) {
    // An end of 0 marks an unchanged page. When a write fails, its page keeps its range and the
    // next flush tries it again.
    if (page.changed_end == 0) continue;
    const std::string_view changed =
        std::string_view(page.bytes).substr(0, page.changed_end).substr(page.changed_begin);
    const Io<> written = file_->WriteAt(start + static_cast<std::int64_t>(page.changed_begin), changed);
    if (!written) return written;
    page.changed_begin = std::string::npos;
    page.changed_end = 0;
  }
  return {};
}

Io<> RecordPages::Release() {
  if (const Io<> flushed = Flush(); !flushed) return flushed;
  pages_.clear();
  return {};
}

Io<> RecordPages::Commit() {
  // A Replace is committed even when nothing was written, so that an empty new file can take the
  // old one's place.
  if (!uncommitted_ && mode_ != OpenMode::Replace) return {};
  if (const Io<> flushed = Flush(); !flushed) return flushed;
  const Io<> committed = file_->Commit();
  if (committed) uncommitted_ = false;
  return committed;
}

Io<RecordPages::Place> RecordPages::Locate(std::int64_t number) {
  if (number < 0) return IoError::ReadPastEnd;
  const std::int64_t position = number * record_size_;
  // With records of 100 bytes a page holds 65500. Record 700 is at 70000, so its page starts at
  // 65500 and its offset is 4500.
  const std::int64_t start = position - position % page_size_;
  auto found = pages_.find(start);
  if (found == pages_.end()) {
    // When the cache is full, all pages go at once, after a flush that saves their changes. A
    // Place from an earlier call must therefore not be used after this one.
    if (pages_.size() == kMostPages) {
      if (const Io<> flushed = Flush(); !flushed) return flushed.Error();
      pages_.clear();
    }
    // A page is no longer than what the file holds from its start, and empty if it starts beyond
    // the end. The zeros stand for bytes that the file does not have yet.
    Page page{.bytes = std::string(std::clamp<std::int64_t>(length_ - start, 0, page_size_), '\0')};
    if (const Io<std::size_t> read = file_->ReadAt(start, page.bytes); !read) return read.Error();
    found = pages_.emplace(start, std::move(page)).first;
  }
  Page& page = found->second;
  const auto offset = static_cast<std::size_t>(position - start);
  if (page.bytes.size() < offset + record_size_) page.bytes.resize(offset + record_size_);
  return Place{&page, offset};
}

}  // namespace kv
