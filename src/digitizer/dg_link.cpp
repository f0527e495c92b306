/*
 * Opens, resets and reads the serial line, and shows errors. DgError suspends touches while its
 * box is up and then drains the line with ClearDg. ClearDg in turn reports through DgError when
 * the line does not fall silent; clearing_ keeps the two from calling each other forever.
 */
#include "digitizer/dg_link.h"

#include <utility>

#include "digitizer/setting.h"

namespace kv {
namespace {

constexpr int kLongestType = 30;
constexpr int kMostBytesCleared = 50;

}  // namespace

void DgLink::OpenDgPort() {
  type_ = Cut(TextSetting(config_, "DGTYPE"), kLongestType);
  if (type_.empty()) type_ = "GTCO";
  if (!port_.Open(ReadPortParams(config_))) DgError("Unable to initialize serial port. ", Severity::Fatal);
  ClearDg();
}

void DgLink::ResetDigitizer() {
  DgMessage("Initializing Digitizer");
  if (type_ == "GTCO") {
    for (const char byte : {Key::Ctrl('A'), 'R', 'S', Key::Enter, Key::Escape}) {
      DgSend(byte);
      ClearDg();
    }
    // One of the drains above may have given up and switched this off; later errors are to drain
    // again.
    clearing_ = true;
  } else if (type_ == "ORBIS") {
    DgSend(Key::Escape);
    ClearDg();
    DgSend('Z');
  }
  DgMessage(" ");
}

void DgLink::ClearDg() {
  if (!clearing_ || !port_.IsLive()) return;
  // A time-out and a zero byte both read as 0, so either ends the draining.
  for (int cleared = 0; cleared < kMostBytesCleared; ++cleared)
    if (DgGetByteTimed(kByteTimeOut) == 0) return;
  DgGetByteTimed(kByteTimeOut);
  // Must come before DgError, which calls ClearDg again.
  clearing_ = false;
  DgError("Digitizer failed to clear properly.", Severity::Warning);
}

std::optional<char> DgLink::DgGetByte() {
  const bool key_came = keyboard_.WaitForKeyOr([this] {
    if (Reports().idle) Reports().idle();
    return ByteWaiting();
  });
  return key_came ? std::nullopt : port_.Receive();
}

char DgLink::DgGetByteTimed(Milliseconds limit) {
  console_.WaitUntil([this] { return port_.HasByte(); }, limit);
  return port_.Receive().value_or(0);
}

void DgLink::DgError(std::string_view message, Severity severity, std::optional<ErrorCode> code) {
  // The old value is put back afterwards, so an error within an error leaves the outer one
  // suspended.
  const bool was_suspended = std::exchange(suspended_, true);
  Reports().errors->ErrorBox(message, severity, code.value_or(Reports().code));
  suspended_ = was_suspended;
  ClearDg();
}

void DgLink::DgMessage(std::string_view message, bool beep) {
  Reports().message(message, Reports().row, beep);
}

void DgLink::DgBeep() {
  if (beeping_) console_.Bell();
}

}  // namespace kv
