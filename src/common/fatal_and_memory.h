// The memory figure that buffers are planned with, and the stop for when it is too small.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/console.h"
#include "kit/keyboard.h"

namespace kv {

// Nothing here allocates or keeps account: a request is only compared with the largest free block.
class FatalAndMemory {
 public:
  FatalAndMemory(std::int64_t largest_block, Console& console, Keyboard& keyboard)
      : largest_block_(largest_block), console_(console), keyboard_(keyboard) {}

  std::int64_t MaxAvail() const { return largest_block_; }

  [[nodiscard]] bool TryGetMem(std::int64_t size) const { return largest_block_ > size + kMargin; }
  void MustGetMem(std::int64_t size);
  // The stop of MustGetMem, for a need that is known to be too large.
  [[noreturn]] void OutOfMemory();

  // Shows the message, waits for the space bar, and ends the program with exit code 1.
  [[noreturn]] void Fatal(std::string_view message);

 private:
  static constexpr int kMargin = 20;

  std::int64_t largest_block_;
  Console& console_;
  Keyboard& keyboard_;
};

}  // namespace kv
