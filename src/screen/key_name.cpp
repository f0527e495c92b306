#include "screen/key_name.h"

#include <array>
#include <string_view>

#include "kit/strings.h"

namespace kv {
namespace {

// By scan code, ten to a row.
// clang-format off
constexpr auto KeyNameTable = std::to_array<std::string_view>({
    "^Break", "AltEsc", "?", "^@", "?", "?", "?", "?", "?", "?",
    "?", "?", "?", "?", "AltBksp", "ShTab", "AltQ", "AltW", "AltE", "AltR",
    "AltT", "AltY", "AltU", "AltI", "AltO", "AltP", "Alt[", "Alt]", "AltEnter", "Ctrl",
    "AltA", "AltS", "AltD", "AltF", "AltG", "AltH", "AltJ", "AltK", "AltL", "Alt;",
    "Alt'", "Alt`", "LShift", "Alt\\", "AltZ", "AltX", "AltC", "AltV", "AltB", "AltN",
    "AltM", "Alt,", "Alt.", "Alt/", "RShift", "PrtSc", "Alt", "Space", "CapLock", "F1",
    "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NumLock",
    "ScrLock", "Home", "Up", "PgUp", "Minus", "Left", "Center", "Right", "Plus", "End",
    "Down", "PgDn", "Ins", "Del", "ShF1", "ShF2", "ShF3", "ShF4", "ShF5", "ShF6",
    "ShF7", "ShF8", "ShF9", "ShF10", "^F1", "^F2", "^F3", "^F4", "^F5", "^F6",
    "^F7", "^F8", "^F9", "^F10", "AltF1", "AltF2", "AltF3", "AltF4", "AltF5", "AltF6",
    "AltF7", "AltF8", "AltF9", "AltF10", "^PrtSc", "^Left", "^Right", "^End", "^PgDn", "^Home",
    "Alt1", "Alt2", "Alt3", "Alt4", "Alt5", "Alt6", "Alt7", "Alt8", "Alt9", "Alt0",
    "Alt-", "Alt=", "^PgUp", "F11", "F12", "ShF11", "ShF12", "^F11", "^F12", "AltF11",
    "AltF12", "^Up", "^Minus", "^Center", "^Plus", "^Down", "^Ins", "^Del", "^Tab", "?",
    "?", "AltHome", "AltUp", "AltPgUp", "?", "AltLeft", "AltCenter", "AltRight", "?", "AltEnd",
    "AltDown", "AltPgDn", "AltIns", "AltDel", "?", "AltTab",
});
// clang-format on
static_assert(KeyNameTable.size() == 166);

KeyText Named(const auto&... pieces) { return {Concat('<', pieces..., '>')}; }

}  // namespace

KeyText KeyName(KeyWord key) {
  if (key.IsExtended()) {
    const auto scan = static_cast<std::size_t>(key.ScanCode());
    return Named(scan < KeyNameTable.size() ? KeyNameTable[scan] : "?");
  }
  const char character = key.Character();
  switch (character) {
    case Key::Backspace: return Named("BkSp");
    case Key::Tab: return Named("Tab");
    case Key::Enter: return Named("Enter");
    case Key::Escape: return Named("Esc");
    case Key::Clear: return Named("^BkSp");
    case '\xFF': return Named("#255");
    default: break;
  }
  if (static_cast<unsigned char>(character) < ' ') return Named('^', static_cast<char>(character + '@'));
  return {{character}, false};
}

}  // namespace kv
