/*
 * Turns bytes into keystrokes without waiting, with flags that carry an unfinished pair over to
 * the next call.
 */
#include "platform/key_script.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kv {

std::optional<KeyWord> KeyScript::Next() {
  while (const std::optional<char> byte = NextByte()) {
    // Bytes 0 and 59 give F1, the word 3B00h.
    if (std::exchange(scan_code_follows_, false)) return KeyWord::Of(static_cast<Scan>(*byte));
    // CR is already Enter, so an LF right behind it is dropped.
    const bool after_return = std::exchange(after_return_, *byte == '\r');
    if (*byte == '\0')
      scan_code_follows_ = true;
    else if (*byte != '\n')
      return KeyWord::Of(*byte);
    else if (!after_return)
      return KeyWord::Of(Key::Enter);
  }
  return std::nullopt;
}

std::optional<char> KeyScript::NextByte() {
  pollfd input{descriptor_, POLLIN, 0};
  if (ended_ || poll(&input, 1, 0) <= 0) return std::nullopt;
  char byte = 0;
  const ssize_t count = read(descriptor_, &byte, 1);
  if (count == 1) return byte;
  // An interrupted read leaves the script open.
  ended_ = count == 0 || (errno != EINTR && errno != EAGAIN);
  return std::nullopt;
}

}  // namespace kv
