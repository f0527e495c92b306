/*
 * Lists a directory tree as sorted strings that can be compared, and exchanges two names in a
 * directory from a background thread until the object is destroyed.
 */
#include "tests/support/racing.h"

#include <fcntl.h>
#include <stdio.h>

#include <algorithm>

#include "sample/installation.h"

namespace kv::test {

namespace fs = std::filesystem;

std::vector<std::string> Tree(const fs::path& directory) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(directory))
    entries.push_back(entry.path().lexically_relative(directory).string() + ":" +
                      (entry.is_regular_file() ? sample::Installation::ReadHostFile(entry.path()) : "dir"));
  std::ranges::sort(entries);
  return entries;
}

Swapper::Swapper(const fs::path& directory, std::string first, std::string second,
                 std::chrono::microseconds pause)
    : directory_(open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
      first_(std::move(first)),
      second_(std::move(second)),
      thread_([this, pause] {
        for (int turn = 0; !done_; ++turn) {
          // A failed exchange leaves the flag alone, so it is true just when the names stand
          // crossed, as after three successes.
          swapped_ ^= Swap();
          std::this_thread::sleep_for(pause * (turn % 4) / 3);
        }
      }) {}

Swapper::~Swapper() {
  done_ = true;
  thread_.join();
  // The flag may be read here only because the thread has been joined; an odd count needs one more
  // exchange.
  if (swapped_) Swap();
}

bool Swapper::Swap() const {
  return renameat2(directory_.Get(), first_.c_str(), directory_.Get(), second_.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace kv::test
