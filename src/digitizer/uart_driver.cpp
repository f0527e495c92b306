/*
 * Opens a serial port with the nearest usable settings, collects its input in a ring and sends one
 * byte at a time. Open first closes what was open, so it may be called again to change the
 * parameters.
 */
#include "digitizer/uart_driver.h"

#include "kit/strings.h"

namespace kv {
namespace {

constexpr std::size_t kRingBytes = 256;

// COM1 serves for every port that the machine does not have.
Io<std::unique_ptr<SerialPort>> OpenOrCom1(SerialPorts& ports, int number) {
  if (number == 2) {
    Io<std::unique_ptr<SerialPort>> com2 = ports.Open(2);
    // NotReady alone leads on to COM1; any other error on COM2 goes back to the caller.
    if (com2 || com2.Error() != IoError::NotReady) return com2;
  }
  return ports.Open(1);
}

}  // namespace

bool UartDriver::Open(const PortParams& params) {
  Close();
  Io<std::unique_ptr<SerialPort>> opened = OpenOrCom1(ports_, params.port);
  if (!opened) return false;

  port_ = *std::move(opened);
  port_->Configure({
      .baud = KnowsBaud(params.baud) ? params.baud : kBaudRates.back(),
      .parity = ParityOfLetter(UpCase(params.parity)).value_or(Parity::None),
      .data_bits = params.data_bits == 7 ? 7 : 8,
      .stop_bits = params.stop_bits == 2 ? 2 : 1,
  });
  port_->DiscardInput();
  ring_.emplace(*port_, events_, kRingBytes);
  return true;
}

bool UartDriver::Send(char byte) {
  if (!port_) return false;
  port_->SetModemLines(true);
  return port_->AwaitClearToSend() && port_->Write({&byte, 1});
}

void UartDriver::Close() {
  // The ring was built on the port, so it goes first.
  ring_.reset();
  port_.reset();
}

}  // namespace kv
