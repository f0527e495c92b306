// Keys as they are printed.
#pragma once

#include <string>

#include "platform/key_word.h"

namespace kv {

struct KeyText {
  std::string text;
  bool named = true;  // false for a character that stands for itself
};

// As "<F1>", "<Enter>", "<^A>" or "A".
KeyText KeyName(KeyWord key);

}  // namespace kv
