// TABDEBUG's way of asking: on the plain console, with no help key, error box or shadow screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/console.h"
#include "kit/keyboard.h"
#include "screen/crt_layer.h"
#include "screen/keys.h"

namespace kv::tabtools {

// An optional "-" and the digits that follow it; 0 when there are none. A number too long for any field stays
// too large for all of them.
std::int64_t ReadNumber(std::string_view text);

class DebugConsole {
 public:
  DebugConsole(Console& console, Keyboard& keyboard, CrtLayer& crt)
      : console_(console), keyboard_(keyboard), crt_(crt) {}

  // Replaces a row by a text and leaves the cursor behind it.
  template <class... Pieces>
  void WriteRow(int row, const Pieces&... pieces) {
    crt_.Crt_ClrLine(row);
    console_.Write(pieces...);
  }

  // Questions and messages go on the top row. A message waits for Enter.
  template <class... Pieces>
  void Prompt(const Pieces&... pieces) {
    WriteRow(0, pieces...);
  }
  template <class... Pieces>
  void Tell(const Pieces&... pieces) {
    Prompt(pieces...);
    ReadText();
  }

  // Of the options, Echo and Upper count.
  KeyCode ReadChoice(const KeySet& keys, FieldOptions options);
  bool ReadBool();

  std::string ReadText(int limit = 255);
  std::int64_t ReadIntLine(int limit = 255) { return ReadNumber(Trim(ReadText(limit))); }

 private:
  Console& console_;
  Keyboard& keyboard_;
  CrtLayer& crt_;
};

}  // namespace kv::tabtools
