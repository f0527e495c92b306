// Files of fixed-size records, numbered from 0.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace kv {

// The buffering behind RecordFile: whole pages of records are read at once, and written back at a flush.
class RecordPages {
 public:
  static Io<std::unique_ptr<RecordPages>> Open(FileSystem& files, std::string_view path, OpenMode mode,
                                               int record_size);

  RecordPages(std::unique_ptr<File> file, std::string_view path, OpenMode mode, int record_size,
              std::int64_t length);
  ~RecordPages();

  Io<> Read(std::int64_t number, std::span<char> record);
  Io<> Write(std::int64_t number, std::string_view record);
  Io<> Put(std::int64_t number, std::string_view record);
  Io<> Flush();
  Io<> Release();
  Io<> Commit();

  const std::string& Path() const { return path_; }
  std::int64_t Length() const { return length_; }

 private:
  struct Page {
    std::string bytes;
    std::size_t changed_begin = std::string::npos;
    std::size_t changed_end = 0;
  };

  // The bytes of a record, within its page.
  struct Place {
    Page* page;
    std::size_t offset;
  };

  Io<Place> Locate(std::int64_t number);

  std::unique_ptr<File> file_;
  std::string path_;
  OpenMode mode_;
  int record_size_;
  std::int64_t page_size_;
  std::int64_t length_;
  bool uncommitted_ = false;
  std::map<std::int64_t, Page> pages_;  // by position in the file
};

// Writes are buffered, so it is Flush or Commit that tells whether they worked: call one of them before
// reporting success. If the program ends first, a file open for Update is still committed and one open for
// Create or Renew flushed, while a Replace is dropped.
template <class Layout>
class RecordFile {
 public:
  static Io<RecordFile> Open(FileSystem& files, std::string_view path, OpenMode mode) {
    Io<std::unique_ptr<RecordPages>> pages = RecordPages::Open(files, path, mode, Layout::kSize);
    if (!pages) return pages.Error();
    return RecordFile(*std::move(pages));
  }

  Io<Layout> TryRead(std::int64_t number) {
    Layout record;
    if (const Io<> read = pages_->Read(number, record.bytes); !read) return read.Error();
    return record;
  }

  // Writing beyond the end fills the gap with zeros.
  Io<> TryWrite(std::int64_t number, const Layout& record) { return pages_->Write(number, record.View()); }

  // For a record patched in place: it is written and synced at once, after what was written before it, so it
  // is the call that fails if the disk is full. A record that fails is not kept to be tried again.
  Io<> TryPut(std::int64_t number, const Layout& record) { return pages_->Put(number, record.View()); }

  // With the automatic I/O check.
  Layout Read(std::int64_t number) { return Checked(TryRead(number)); }
  void Write(std::int64_t number, const Layout& record) { Checked(TryWrite(number, record)); }

  // Flush hands the changes to the system, which is enough for a work file. Commit puts them on the disk.
  Io<> Flush() { return pages_->Flush(); }

  // Flushes, and lets go of the pages in memory, which are read again when they are next needed.
  Io<> Release() { return pages_->Release(); }
  Io<> Commit() { return pages_->Commit(); }

  // Whole records, a header included.
  std::int64_t Count() const { return F_Length() / Layout::kSize; }
  std::int64_t F_Length() const { return pages_->Length(); }
  const std::string& F_Title() const { return pages_->Path(); }

 private:
  explicit RecordFile(std::unique_ptr<RecordPages> pages) : pages_(std::move(pages)) {}

  std::unique_ptr<RecordPages> pages_;
};

}  // namespace kv
