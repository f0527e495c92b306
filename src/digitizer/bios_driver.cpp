#include "digitizer/bios_driver.h"

namespace kv {
namespace {

// The driver has no buffer: it holds only the byte that tells it that data is ready.
constexpr std::size_t kHeldBytes = 1;

}  // namespace

bool BiosDriver::Open(const PortParams& params) {
  const std::optional<Parity> parity = ParityOfLetter(params.parity);
  if (!KnowsBaud(params.baud) || !parity) return false;
  if (params.stop_bits != 1 && params.stop_bits != 2) return false;
  if (params.data_bits != 7 && params.data_bits != 8) return false;

  Close();
  Io<std::unique_ptr<SerialPort>> opened = ports_.Open(params.port);
  if (!opened) report_("ASYNC: Unable to open port.");
  // Whoever goes on from that error is left with a silent port, not with another error at every look at it.
  port_ = opened ? *std::move(opened) : SilentPort();
  port_->Configure({params.baud, *parity, params.data_bits, params.stop_bits});
  received_.emplace(*port_, events_, kHeldBytes);
  return true;
}

bool BiosDriver::Send(char byte) {
  if (!RequireOpen("ASYNC: Can not send, port was never openned ")) return false;
  port_->Write({&byte, 1});
  return true;
}

std::optional<char> BiosDriver::Receive() {
  if (!RequireOpen("ASYNC: Can not check port, port was never opened ")) return std::nullopt;
  return received_->Take();
}

bool BiosDriver::HasChar() {
  return RequireOpen("Aynx_Has_Char: port was never opened ") && received_->HasByte();
}

void BiosDriver::Close() {
  received_.reset();
  port_.reset();
}

bool BiosDriver::RequireOpen(std::string_view complaint) {
  if (!port_) report_(complaint);
  return port_ != nullptr;
}

}  // namespace kv
