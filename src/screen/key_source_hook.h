// Lets the digitizer be a second source of keys for every prompt.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "common/error_reporter.h"
#include "screen/keys.h"

namespace kv {

class KeySource {
 public:
  virtual ~KeySource() = default;

  // May wait, but gives nothing as soon as the keyboard has a key.
  virtual std::optional<KeyCode> ReadKey() = 0;

  // Does not wait.
  virtual bool KeyAvailable() = 0;
};

// Where a key source sends its own errors and messages while it reads.
struct KeySourceReports {
  using MessageProc = std::function<void(std::string_view message, int row, bool beep)>;

  ErrorReporter* errors = nullptr;
  ErrorCode code;
  MessageProc message;
  int row = 0;
  std::function<void()> idle;  // called on every pass of a wait; may be empty
};

class KeySourceHook {
 public:
  // Null removes the source.
  void SetKeySource(KeySource* source) { source_ = source; }

  void SetKeySrcErrProc(ErrorReporter& errors, ErrorCode code);
  void SetKeySrcMsgProc(KeySourceReports::MessageProc message, int row);
  const KeySourceReports& Reports() const { return reports_; }

  // These hand the caller's way of reporting to the source, if there is one, and ask it.
  bool KeySourceReady(const KeySourceReports& reports);
  std::optional<KeyCode> KeySourceRead(const KeySourceReports& reports);

 private:
  KeySource* source_ = nullptr;
  KeySourceReports reports_;
};

}  // namespace kv
