// The console in the suite's terms: colour or mono attributes, coordinates from 0, and its key codes.
#pragma once

#include <string_view>

#include "common/config.h"
#include "kit/console.h"
#include "kit/keyboard.h"
#include "screen/keys.h"

namespace kv {

// A key as it was read. An extended key that has no code of its own holds its scan code.
struct RawKey {
  KeyCode code = 0;
  bool extended = false;
};

KeyClass KeyClassOf(RawKey key);

// Acts on the display only, never on the shadow screen.
class CrtLayer {
 public:
  // Makes the run's first configuration lookup. When that fails, the display is mono.
  CrtLayer(Console& console, Keyboard& keyboard, Config& config);

  bool ColourMode() const { return colour_mode_; }
  TextAttr NormalAttr() const;

  // The attribute of a highlighted cell, and of a hot letter, among text in the given attribute.
  TextAttr SwapAttr(TextAttr attribute) const;
  TextAttr HotAttr(TextAttr attribute) const;

  void Crt_GotoXY(int column, int row) { console_.GotoXY(column + 1, row + 1); }

  // These two also choose the normal attribute.
  void Crt_ClrScr();
  void Crt_ClrLine(int row);

  // Here alone the column counts from 1. With 0 the cursor stays where it is.
  void Crt_ClrEolAt(int column, int row);

  void Crt_WriteRun(std::string_view text) { console_.Draw(text); }

  RawKey ReadKeyXlat();

 private:
  bool CheckMono(Config& config) const;

  Console& console_;
  Keyboard& keyboard_;
  bool colour_mode_;
};

}  // namespace kv
