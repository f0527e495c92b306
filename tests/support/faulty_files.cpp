/*
 * Wraps a real file system and asks the before hook ahead of each step that may fail. If the hook
 * gives an error, the real step is not carried out and the caller gets that error. Open wraps the
 * file it returns, so later reads and writes on it are asked about too.
 */
#include "tests/support/faulty_files.h"

#include <utility>

namespace kv::test {
namespace {

class FaultyFile : public File {
 public:
  // The path is copied because the file outlives the caller's view. The hook is reached through
  // files, so a Fail set later also affects files that are already open.
  FaultyFile(std::unique_ptr<File> real, std::string_view path, FaultyFiles& files)
      : real_(std::move(real)), path_(path), files_(files) {}

  Io<std::size_t> ReadAt(std::int64_t position, std::span<char> bytes) override {
    const Io<> allowed = files_.before(FileStep::Read, path_);
    return allowed ? real_->ReadAt(position, bytes) : allowed.Error();
  }
  Io<> WriteAt(std::int64_t position, std::string_view bytes) override {
    const Io<> allowed = files_.before(FileStep::Write, path_);
    return allowed ? real_->WriteAt(position, bytes) : allowed;
  }
  Io<> Truncate(std::int64_t size) override {
    const Io<> allowed = files_.before(FileStep::Truncate, path_);
    return allowed ? real_->Truncate(size) : allowed;
  }
  Io<> Sync() override {
    const Io<> allowed = files_.before(FileStep::Sync, path_);
    return allowed ? real_->Sync() : allowed;
  }
  Io<> Commit() override {
    const Io<> allowed = files_.before(FileStep::Commit, path_);
    return allowed ? real_->Commit() : allowed;
  }
  // Sizes and times go straight to the real file, without asking the hook.
  Io<std::int64_t> Size() override { return real_->Size(); }
  Io<std::int64_t> OpenedSize() override { return real_->OpenedSize(); }
  Io<std::int64_t> ModifiedTime() override { return real_->ModifiedTime(); }
  Io<> SetModifiedTime(std::int64_t time) override { return real_->SetModifiedTime(time); }

 private:
  std::unique_ptr<File> real_;
  std::string path_;
  FaultyFiles& files_;
};

}  // namespace

void FaultyFiles::Fail(FileStep step, std::string path_end, IoError error, int after) {
  // This replaces the previous hook, so a second call to Fail cancels the first.
  before = [step, end = std::move(path_end), error, after](FileStep now,
                                                           std::string_view path) mutable -> Io<> {
    // The counter moves only when step and path both match. With after at 2, two matching steps
    // work, and the third and those that follow fail.
    if (now == step && path.ends_with(end) && after-- <= 0) return error;
    return {};
  };
}

Io<std::unique_ptr<File>> FaultyFiles::Open(std::string_view path, OpenMode mode) {
  // Asked before the real open, so a refused one cannot create or empty a file.
  if (const Io<> allowed = before(FileStep::Open, path); !allowed) return allowed.Error();
  Io<std::unique_ptr<File>> file = real_.Open(path, mode);
  if (!file) return file;
  return {std::make_unique<FaultyFile>(*std::move(file), path, *this)};
}

Io<> FaultyFiles::Erase(std::string_view path) {
  const Io<> allowed = before(FileStep::Erase, path);
  return allowed ? real_.Erase(path) : allowed;
}

Io<> FaultyFiles::Rename(std::string_view source, std::string_view target) {
  const Io<> allowed = before(FileStep::Rename, target);
  return allowed ? real_.Rename(source, target) : allowed;
}

Io<std::int64_t> FaultyFiles::FreeSpace(std::string_view path) {
  return free_space && path.starts_with(free_space_on) ? *free_space : real_.FreeSpace(path);
}

}  // namespace kv::test
