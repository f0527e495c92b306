// A keystroke as the PC's keyboard service gives it.
#pragma once

#include <cstdint>

namespace kv {

// Scan codes of the keys that have no character.
enum class Scan : std::uint8_t {
  Null = 3,
  BackTab = 15,
  F1 = 59,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Home = 71,
  Up = 72,
  PgUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PgDn = 81,
  Insert = 82,
  Delete = 83,
};

// The scan code is the high byte and the character the low one.
struct KeyWord {
  static constexpr KeyWord Of(char character) { return {static_cast<unsigned char>(character)}; }
  static constexpr KeyWord Of(Scan scan) { return {static_cast<std::uint16_t>(static_cast<int>(scan) << 8)}; }

  constexpr Scan ScanCode() const { return static_cast<Scan>(value >> 8); }

  // Macros that were recorded on an enhanced keyboard mark its grey keys with E0h in place of 0.
  constexpr bool IsExtended() const {
    return (value & 0xFF) == 0 || ((value & 0xFF) == 0xE0 && value > 0xFF);
  }

  // 0 for an extended key.
  constexpr char Character() const { return IsExtended() ? '\0' : static_cast<char>(value & 0xFF); }

  bool operator==(const KeyWord&) const = default;

  std::uint16_t value = 0;
};

// Characters of the control keys.
namespace Key {
inline constexpr char Backspace = 8;
inline constexpr char Tab = 9;
inline constexpr char Enter = 13;
inline constexpr char Escape = 27;
inline constexpr char Clear = 127;

constexpr char Ctrl(char capital) { return static_cast<char>(capital - '@'); }
}  // namespace Key

}  // namespace kv
