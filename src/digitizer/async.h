// The digitizer's serial line, served by the driver that the configuration key DGBIOS chooses.
#pragma once

#include <memory>
#include <optional>

#include "digitizer/port_params.h"
#include "digitizer/serial_driver.h"
#include "kit/console.h"
#include "platform/machine.h"
#include "screen/key_source_hook.h"

namespace kv {

// Errors are fatal and go to the key source's error routine; without one they are written on the console
// and end the program. The port is closed, at the latest, when this is destroyed.
class Async {
 public:
  Async(Machine& machine, Config& config, Console& console, const KeySourceHook& key_source);

  // False when the driver refuses the parameters or finds no UART.
  [[nodiscard]] bool Async_Open(const PortParams& params) { return driver_->Open(params); }

  // False when the byte was not sent.
  bool Async_Send(char byte) { return driver_->Send(byte); }

  // Neither of these waits. A byte's arrival wakes Keyboard::WaitForKeyOr and Console::WaitUntil.
  std::optional<char> Async_Receive() { return driver_->Receive(); }
  bool Async_HasChar() { return driver_->HasChar(); }

  // Does nothing when the port is not open.
  void Async_Close() { driver_->Close(); }

 private:
  std::unique_ptr<SerialDriver> driver_;
};

}  // namespace kv
