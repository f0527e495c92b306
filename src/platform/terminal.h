// The user's end of a program: a terminal, a script and a transcript, whichever of them there are.
#pragma once

#include <optional>
#include <string_view>

#include "platform/display.h"
#include "platform/key_word.h"

namespace kv {

class Terminal {
 public:
  virtual ~Terminal() = default;

  virtual bool HasColour() const = 0;

  // How many of the display's rows can be seen at once: 25, or 24 on a shorter terminal.
  virtual int VisibleRows() const = 0;

  virtual void Show(const Display& display) = 0;
  virtual void Bell() = 0;

  // The same output as running text, for when standard output is not a terminal.
  virtual void Transcribe(std::string_view text) = 0;
  virtual void TranscribeLineEnd() = 0;

  // From now on keys come from standard input, until it ends.
  virtual void RedirectKeys() = 0;

  // From now on Ctrl-C is a key and does not stop the program.
  virtual void PassCtrlC() = 0;

  // Neither of these waits.
  virtual std::optional<KeyWord> NextTypedKey() = 0;
  virtual std::optional<KeyWord> NextScriptedKey() = 0;

  // Sleeps until a key may have come or a device has had input.
  // Throws Halt when no key can ever come.
  virtual void AwaitKey() = 0;

  // Gives the terminal back as it was found, leaving the last display on it as text. Show takes it again.
  virtual void Release() = 0;
};

}  // namespace kv
