// The bytes that have come in from a serial port and have not been taken yet.
#pragma once

#include <optional>
#include <vector>

#include "platform/event_loop.h"
#include "platform/serial_port.h"

namespace kv {

// Fills during every wait, and so ends a wait for HasByte. While it is full, further bytes stay in the
// kernel and none is lost. No member waits.
class ReceiveRing : private EventSource {
 public:
  ReceiveRing(SerialPort& port, EventLoop& events, std::size_t capacity)
      : port_(port), slots_(capacity), subscription_(events, *this) {}

  bool HasByte();
  std::optional<char> Take();

  // Drops all that has arrived, in the kernel too.
  void Discard();

 private:
  int Watched() const override { return count_ < slots_.size() ? port_.Watched() : -1; }
  void Service() override;

  SerialPort& port_;
  std::vector<char> slots_;
  std::size_t tail_ = 0;
  std::size_t count_ = 0;
  EventLoop::Subscription subscription_;
};

}  // namespace kv
