/*
 * Queues the port's bytes in a circle of slots, refilled by the event loop or when a caller finds
 * it empty.
 */
#include "platform/receive_ring.h"

#include <algorithm>

namespace kv {

bool ReceiveRing::HasByte() {
  if (count_ == 0) Service();
  return count_ > 0;
}

std::optional<char> ReceiveRing::Take() {
  if (!HasByte()) return std::nullopt;
  const char byte = slots_[tail_];
  tail_ = (tail_ + 1) % slots_.size();
  --count_;
  return byte;
}

void ReceiveRing::Discard() {
  port_.DiscardInput();
  count_ = 0;
}

void ReceiveRing::Service() {
  const std::size_t head = (tail_ + count_) % slots_.size();
  // With 8 slots, tail 6 and count 4, head is 2 and 4 are free.
  count_ += port_.Read(std::span(slots_).subspan(head, slots_.size() - std::max(head, count_)));
}

}  // namespace kv
