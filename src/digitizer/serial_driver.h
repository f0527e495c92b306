// What the two serial drivers have in common.
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "digitizer/port_params.h"
#include "platform/serial_port.h"

namespace kv {

// Async describes the operations. A driver closes its port when it is destroyed.
class SerialDriver {
 public:
  virtual ~SerialDriver() = default;
  virtual bool Open(const PortParams& params) = 0;
  virtual bool Send(char byte) = 0;
  virtual std::optional<char> Receive() = 0;
  virtual bool HasChar() = 0;
  virtual void Close() = 0;

 protected:
  static constexpr std::array kBaudRates{110, 150, 300, 600, 1200, 2400, 4800, 9600};

  static bool KnowsBaud(int baud) { return std::ranges::find(kBaudRates, baud) != kBaudRates.end(); }
};

}  // namespace kv
