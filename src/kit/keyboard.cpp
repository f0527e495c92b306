/*
 * Joins scripted and typed keys into one stream. ReadKey waits by WaitForKeyOr, then takes a
 * scripted key before it asks the service in front. Behind all hooks, Buffer queues what the
 * terminal has, fetching it whenever it is asked.
 */
#include "kit/keyboard.h"

#include <utility>

namespace kv {

bool Keyboard::KeyPressed() {
  console_.KeepUp();
  return service_->Status().has_value();
}

void Keyboard::DiscardTyped() {
  events_.Poll();
  while (service_->Status()) service_->Read();
}

bool Keyboard::WaitForKeyOr(const std::function<bool()>& done) {
  console_.KeepUp();
  while (!KeyCanBeRead()) {
    if (done()) return false;
    console_.Refresh();
    terminal_.AwaitKey();
  }
  return true;
}

KeyWord Keyboard::ReadKey() {
  WaitForKeyOr([] { return false; });
  if (const std::optional<KeyWord> key = std::exchange(scripted_, std::nullopt)) return *key;
  return service_->Read();
}

bool Keyboard::KeyCanBeRead() {
  // A scripted key is fetched one ahead and held until ReadKey takes it, so asking repeatedly
  // loses none.
  if (!scripted_) scripted_ = terminal_.NextScriptedKey();
  return scripted_ || service_->Status();
}

std::optional<KeyWord> Keyboard::Buffer::Status() {
  TakeInTyped();
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

KeyWord Keyboard::Buffer::Read() {
  const KeyWord key = Status().value_or(KeyWord::Of(Scan::Null));
  if (!keys_.empty()) keys_.pop_front();
  return key;
}

void Keyboard::Buffer::Append(KeyWord key) {
  // Keys still waiting at the terminal were typed earlier and must stand before this one.
  TakeInTyped();
  keys_.push_back(key);
}

void Keyboard::Buffer::TakeInTyped() {
  while (const std::optional<KeyWord> key = terminal_.NextTypedKey()) keys_.push_back(*key);
}

}  // namespace kv
