#include "screen/key_source_hook.h"

#include <utility>

namespace kv {

void KeySourceHook::SetKeySrcErrProc(ErrorReporter& errors, ErrorCode code) {
  reports_.errors = &errors;
  reports_.code = code;
}

void KeySourceHook::SetKeySrcMsgProc(KeySourceReports::MessageProc message, int row) {
  reports_.message = std::move(message);
  reports_.row = row;
}

bool KeySourceHook::KeySourceReady(const KeySourceReports& reports) {
  if (source_ == nullptr) return false;
  reports_ = reports;
  return source_->KeyAvailable();
}

std::optional<KeyCode> KeySourceHook::KeySourceRead(const KeySourceReports& reports) {
  if (source_ == nullptr) return std::nullopt;
  reports_ = reports;
  return source_->ReadKey();
}

}  // namespace kv
