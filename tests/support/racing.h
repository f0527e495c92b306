// For tests that race the suite against someone who swaps links in while it works.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/descriptor.h"

namespace kv::test {

// Each file and directory beneath a host directory, as its path from there and its contents or "dir".
std::vector<std::string> Tree(const std::filesystem::path& directory);

// Swaps two names in a host directory over and over, from a thread of its own, until it is destroyed;
// then each is where it was. Between two swaps it pauses for up to `pause`, so that some of what it races
// with goes through between them.
class Swapper {
 public:
  Swapper(const std::filesystem::path& directory, std::string first, std::string second,
          std::chrono::microseconds pause);
  ~Swapper();
  Swapper(const Swapper&) = delete;
  Swapper& operator=(const Swapper&) = delete;

 private:
  bool Swap() const;

  Descriptor directory_;
  std::string first_;
  std::string second_;
  bool swapped_ = false;  // by the thread alone, until it has ended
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

}  // namespace kv::test
