// The digitizer's hold on its serial port.
#pragma once

#include <optional>

#include "digitizer/async.h"
#include "screen/services.h"

namespace kv {

// Closes the port, if it was opened, however the program ends. A program that never starts the digitizer
// just holds one: `const PortGuard guard(s);`.
class PortGuard {
 public:
  explicit PortGuard(Services& s) : async_(s.machine, s.config, s.console, s.key_source) {}
  ~PortGuard() { DgGuardClose(); }
  PortGuard(const PortGuard&) = delete;
  PortGuard& operator=(const PortGuard&) = delete;

  [[nodiscard]] bool Open(const PortParams& params) { return opened_ = async_.Async_Open(params); }

  // The digitizer is off until it is switched on.
  void SwitchOn(bool on) { on_ = on; }

  // There is no traffic while the digitizer is off or its port is not open.
  bool IsLive() const { return on_ && opened_; }
  bool Send(char byte) { return IsLive() && async_.Async_Send(byte); }
  bool HasByte() { return IsLive() && async_.Async_HasChar(); }
  std::optional<char> Receive() { return IsLive() ? async_.Async_Receive() : std::nullopt; }

 private:
  void DgGuardClose() {
    if (opened_) async_.Async_Close();
  }

  Async async_;
  bool on_ = false;
  bool opened_ = false;
};

}  // namespace kv
