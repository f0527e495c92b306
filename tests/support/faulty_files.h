// A file system that fails on cue.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace kv::test {

enum class FileStep { Open, Read, Write, Truncate, Sync, Commit, Erase, Rename };

class FaultyFiles : public FileSystem {
 public:
  explicit FaultyFiles(FileSystem& real) : real_(real) {}

  // Makes a step fail on the files whose path ends so, once it has worked `after` times.
  void Fail(FileStep step, std::string path_end, IoError error = IoError::DiskFull, int after = 0);

  Io<std::unique_ptr<File>> Open(std::string_view path, OpenMode mode) override;
  Io<int> Attributes(std::string_view path) override { return real_.Attributes(path); }
  Io<std::vector<DirEntry>> List(std::string_view directory) override { return real_.List(directory); }
  Io<std::unique_ptr<Folder>> OpenFolder(std::string_view directory) override {
    return real_.OpenFolder(directory);
  }
  Io<FileId> Identity(std::string_view path) override { return real_.Identity(path); }
  bool IsPlainFile(std::string_view path) override { return real_.IsPlainFile(path); }
  Io<> Erase(std::string_view path) override;
  Io<std::unique_ptr<PrivateFolder>> MakePrivateFolder(std::string_view directory) override {
    return real_.MakePrivateFolder(directory);
  }
  Io<> Rename(std::string_view source, std::string_view target) override;
  Io<std::int64_t> FreeSpace(std::string_view path) override;
  bool SameFile(std::string_view first, std::string_view second) override {
    return real_.SameFile(first, second);
  }

  // Asked before every step. A rename goes by its target's path.
  std::function<Io<>(FileStep, std::string_view path)> before = [](FileStep, std::string_view) {
    return Io<>();
  };

  // What FreeSpace gives for the paths that start with `free_space_on`.
  std::optional<std::int64_t> free_space;
  std::string free_space_on;

 private:
  FileSystem& real_;
};

}  // namespace kv::test
