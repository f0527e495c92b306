// The usual serial driver: it receives into a ring, waits for clear-to-send, and makes the best of
// parameters that it cannot use.
#pragma once

#include <memory>

#include "digitizer/serial_driver.h"
#include "platform/receive_ring.h"

namespace kv {

class UartDriver : public SerialDriver {
 public:
  UartDriver(SerialPorts& ports, EventLoop& events) : ports_(ports), events_(events) {}

  bool Open(const PortParams& params) override;
  bool Send(char byte) override;
  std::optional<char> Receive() override { return ring_ ? ring_->Take() : std::nullopt; }
  bool HasChar() override { return ring_ && ring_->HasByte(); }
  void Close() override;

 private:
  SerialPorts& ports_;
  EventLoop& events_;
  std::unique_ptr<SerialPort> port_;
  std::optional<ReceiveRing> ring_;
};

}  // namespace kv
