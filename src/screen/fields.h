// Data-entry fields: numbers and short texts that are typed over what the screen shows.
#pragma once

#include <optional>
#include <string>

#include "screen/key_input.h"
#include "screen/keys.h"
#include "screen/shadow_screen.h"

namespace kv {

// Both 0 means that there are none.
struct Limits {
  double lower = 0;
  double upper = 0;
};

struct NumberFormat {
  int decimals = 0;
  bool whole = true;
};

// A field ends on Enter, on the backslash, or on one of the caller's terminators, and LastKey tells which.
// Typed text is given back whichever it was, so a caller that lets Escape cancel must look.
class Fields {
 public:
  Fields(ShadowScreen& screen, KeyInput& keys) : screen_(screen), keys_(keys) {}

  // The text typed; empty when the field was left as it was.
  std::string GetLineAt(Point place, int width, const KeySet& allowed, const KeySet& terminators,
                        FieldOptions options);

  // The text field's core, at the cursor. Unless it reads its first key, LastKey is its first character.
  std::string GetLine(int width, const KeySet& allowed, const KeySet& terminators, FieldOptions options);

  // The number typed, or else the one that the field showed, if any. An integer stops at plus or minus 32767.
  std::optional<double> GetReal(Point place, int width, NumberFormat format, Limits limits,
                                const KeySet& terminators, FieldOptions options);
  std::optional<int> GetInteger(Point place, int width, Limits limits, const KeySet& terminators,
                                FieldOptions options);

  // The numeric field's core, at the cursor. Unless it reads its first key, it starts with LastKey.
  std::optional<double> GetNumStr(int width, NumberFormat format, const KeySet& terminators,
                                  FieldOptions options);
  std::optional<int> GetIntAtCursor(int width, const KeySet& terminators, FieldOptions options);

  // What was typed into the last field.
  const std::string& EntryStr() const { return entry_; }

 private:
  ShadowScreen& screen_;
  KeyInput& keys_;
  std::string entry_;
};

}  // namespace kv
