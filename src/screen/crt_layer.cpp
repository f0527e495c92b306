/*
 * Puts the console and keyboard into the terms that the screen code uses. The constructor settles
 * once whether the display is colour or mono, and the attribute methods follow that choice. Keys
 * pass through ReadKeyXlat, which gives some extended keys codes of their own, and KeyClassOf then
 * sorts the result into movement and editing classes.
 */
#include "screen/crt_layer.h"

namespace kv {
namespace {

constexpr TextAttr kWhiteOnBlue = 0x1F;
constexpr TextAttr kYellow = 0x0E;

}  // namespace

KeyClass KeyClassOf(RawKey key) {
  if (key.extended) {
    switch (static_cast<Scan>(key.code)) {
      case Scan::Delete: return KeyClass::Delete;
      case Scan::Up: return KeyClass::Up;
      case Scan::Down: return KeyClass::Down;
      case Scan::PgUp: return KeyClass::PgUp;
      case Scan::PgDn: return KeyClass::PgDn;
      case Scan::Left: return KeyClass::Left;
      case Scan::Right: return KeyClass::Right;
      case Scan::Insert: return KeyClass::Insert;
      default: return KeyClass::Other;
    }
  }
  // Plain codes for the arrows fall into the same classes as the extended arrow keys, so callers
  // need not tell them apart.
  switch (key.code) {
    case Key::Backspace: return KeyClass::Backspace;
    case Key::Escape: return KeyClass::Escape;
    case Key::Up: return KeyClass::Up;
    case Key::Down: return KeyClass::Down;
    case Key::Left: return KeyClass::Left;
    case Key::Right: return KeyClass::Right;
    default: return KeyClass::Other;
  }
}

// CheckMono uses console_, so console_ must stay declared ahead of colour_mode_: members are
// initialised in the order of their declaration.
CrtLayer::CrtLayer(Console& console, Keyboard& keyboard, Config& config)
    : console_(console), keyboard_(keyboard), colour_mode_(!CheckMono(config)) {}

TextAttr CrtLayer::NormalAttr() const { return colour_mode_ ? kWhiteOnBlue : Attr::Plain; }

TextAttr CrtLayer::SwapAttr(TextAttr attribute) const {
  if (!colour_mode_) return attribute == Attr::Reverse ? Attr::Plain : Attr::Reverse;
  // Exchanges the two colours of three bits each and keeps the bright and blink bits in place. In
  // 0x1F the 7 moves up to 0x70 and the 1 moves down to 0x01.
  return (attribute & (Attr::Bright | Attr::Blink)) | (attribute & 7) << 4 | (attribute >> 4 & 7);
}

TextAttr CrtLayer::HotAttr(TextAttr attribute) const {
  return colour_mode_ ? (attribute & Attr::Reverse) | kYellow : attribute | Attr::Bright;
}

void CrtLayer::Crt_ClrScr() {
  console_.SetAttribute(NormalAttr());
  console_.ClrScr();
}

void CrtLayer::Crt_ClrLine(int row) {
  console_.SetAttribute(NormalAttr());
  // Crt_ClrEolAt counts columns from 1, so this is the first column, while the row still counts
  // from 0.
  Crt_ClrEolAt(1, row);
}

void CrtLayer::Crt_ClrEolAt(int column, int row) {
  console_.GotoXY(column, row + 1);
  console_.ClrEol();
}

RawKey CrtLayer::ReadKeyXlat() {
  const KeyWord key = keyboard_.ReadKey();
  if (!key.IsExtended()) return {key.Character()};
  const Scan scan = key.ScanCode();
  // Relies on F1 to F10 being consecutive both as scan codes and as key codes: F3 becomes Key::F1
  // + 2.
  if (scan >= Scan::F1 && scan <= Scan::F10)
    return {static_cast<KeyCode>(Key::F1 + static_cast<int>(scan) - static_cast<int>(Scan::F1))};
  if (scan == Scan::Home) return {Key::Home};
  if (scan == Scan::End) return {Key::End};
  return {static_cast<KeyCode>(scan), true};
}

bool CrtLayer::CheckMono(Config& config) const {
  const Result<std::string> mono = config.GetValue("MONO");
  // With any setting but YES, the console itself decides.
  return !mono || *mono == "YES" || !console_.HasColour();
}

}  // namespace kv
