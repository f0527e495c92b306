// The line to the serial digitizer, and the module's way of reporting, which has to keep that line clean.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "digitizer/port_guard.h"
#include "screen/services.h"

namespace kv {

// Errors and messages go to the routines that the key source hook holds at the time.
class DgLink {
 public:
  explicit DgLink(Services& s)
      : config_(s.config), console_(s.console), keyboard_(s.keyboard), key_source_(s.key_source), port_(s) {}

  void SwitchOn(bool on) { port_.SwitchOn(on); }
  void OpenDgPort();

  // Sends the start-up sequence of the digitizer's type, if it has one.
  void ResetDigitizer();

  // Drops input until the line falls silent. A line that never does is reported once, and left as it is.
  void ClearDg();

  // As configured when the port was opened.
  const std::string& Type() const { return type_; }

  bool DgSend(char byte) { return port_.Send(byte); }
  bool ByteWaiting() { return !suspended_ && port_.HasByte(); }

  // Waits without limit, but gives nothing as soon as the keyboard has a key.
  std::optional<char> DgGetByte();

  // 0 when nothing came in time.
  char DgGetByteTimed(Milliseconds limit);

  // What the digitizer sends while the error is on the screen is dropped. Without a code of its own the
  // error has the installed one.
  void DgError(std::string_view message, Severity severity, std::optional<ErrorCode> code = {});
  bool Suspended() const { return suspended_; }

  void DgMessage(std::string_view message, bool beep = false);
  const KeySourceReports& Reports() const { return key_source_.Reports(); }

  void SetBeeping(bool on) { beeping_ = on; }
  void DgBeep();

 private:
  Config& config_;
  Console& console_;
  Keyboard& keyboard_;
  const KeySourceHook& key_source_;
  PortGuard port_;
  std::string type_;
  bool suspended_ = false;
  bool clearing_ = true;
  bool beeping_ = false;
};

}  // namespace kv
