// The serial driver for DGBIOS=YES: strict about its parameters, and heedless of the modem lines.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "digitizer/serial_driver.h"
#include "platform/receive_ring.h"

namespace kv {

class BiosDriver : public SerialDriver {
 public:
  // Shows a fatal error. It may return.
  using Report = std::function<void(std::string_view message)>;

  BiosDriver(SerialPorts& ports, EventLoop& events, Report report)
      : ports_(ports), events_(events), report_(std::move(report)) {}

  bool Open(const PortParams& params) override;
  bool Send(char byte) override;
  std::optional<char> Receive() override;
  bool HasChar() override;
  void Close() override;

 private:
  bool RequireOpen(std::string_view complaint);

  SerialPorts& ports_;
  EventLoop& events_;
  Report report_;
  std::unique_ptr<SerialPort> port_;
  std::optional<ReceiveRing> received_;
};

}  // namespace kv
