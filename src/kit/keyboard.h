// The keyboard: typed keys, which pass through a service that others can hook, and scripted keys.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "kit/console.h"
#include "platform/key_word.h"
#include "platform/terminal.h"

namespace kv {

// What answers for the keyboard. A hook stands in front of the service that was there before it.
class KeyboardService {
 public:
  virtual ~KeyboardService() = default;

  // The next key, left where it is. Never waits, and is asked again after every event while a prompt waits.
  virtual std::optional<KeyWord> Status() = 0;

  // Takes the key that Status has just reported.
  virtual KeyWord Read() = 0;
};

class Keyboard {
 public:
  Keyboard(Console& console, Terminal& terminal, EventLoop& events)
      : console_(console), terminal_(terminal), events_(events), buffer_(terminal) {}

  // Whether a key has been typed ahead. Scripted keys do not count. Cheap enough to ask for every record.
  bool KeyPressed();

  // Drops the keys that have been typed ahead.
  void DiscardTyped();

  // Sleeps until a key, typed or scripted, can be read, and gives true; or until `done`, which is asked
  // again whenever a device has had input, and gives false. A key wins when both are there.
  bool WaitForKeyOr(const std::function<bool()>& done);

  KeyWord ReadKey();

  // The next key's character, 0 for an extended key.
  char ReadChar() { return ReadKey().Character(); }

  // Puts a key behind those that have been typed.
  void StuffKey(KeyWord key) { buffer_.Append(key); }

  // The service in front. VecSlots is the way to hook it.
  KeyboardService& Service() const { return *service_; }
  void SetVec(KeyboardService& service) { service_ = &service; }

 private:
  // The service behind all hooks.
  class Buffer : public KeyboardService {
   public:
    explicit Buffer(Terminal& terminal) : terminal_(terminal) {}
    std::optional<KeyWord> Status() override;
    KeyWord Read() override;
    void Append(KeyWord key);

   private:
    void TakeInTyped();

    Terminal& terminal_;
    std::deque<KeyWord> keys_;
  };

  bool KeyCanBeRead();

  Console& console_;
  Terminal& terminal_;
  EventLoop& events_;
  Buffer buffer_;
  KeyboardService* service_ = &buffer_;
  std::optional<KeyWord> scripted_;
};

}  // namespace kv
