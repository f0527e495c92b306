// Key codes, sets of keys, and the options of a prompt.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <string_view>

#include "platform/key_word.h"

namespace kv {

// One byte for each key: its character, or one of the codes below.
using KeyCode = char;

namespace Key {
inline constexpr KeyCode Up = Ctrl('T');
inline constexpr KeyCode Down = Ctrl('V');
inline constexpr KeyCode Left = Ctrl('D');
inline constexpr KeyCode Right = Ctrl('F');
inline constexpr KeyCode PgUp = Ctrl('Y');
inline constexpr KeyCode PgDn = Ctrl('B');
inline constexpr KeyCode F1 = '\xF1';  // and so on to F10
inline constexpr KeyCode F2 = '\xF2';
inline constexpr KeyCode Home = '\xFB';
inline constexpr KeyCode End = '\xFC';
inline constexpr KeyCode Copy = '`';   // stands for the character under the cursor
inline constexpr KeyCode Skip = '\\';  // ends a field
}  // namespace Key

enum class KeyClass { Backspace = 0, Escape = 4, Delete, Up, Down, PgUp, PgDn, Left, Right, Insert, Other };

// Made from keys, texts of keys and other sets: KeySet{Key::Escape, "YN"}.
class KeySet {
 public:
  constexpr KeySet() = default;

  template <class... Members>
  requires(
      (std::same_as<Members, KeyCode> || std::same_as<Members, KeySet> ||
       std::convertible_to<Members, std::string_view>)&&...) constexpr KeySet(const Members&... members) {
    (Add(members), ...);
  }

  static constexpr KeySet Range(KeyCode first, KeyCode last) {
    KeySet keys;
    for (int code = Index(first); code <= Index(last); ++code) keys.Add(static_cast<KeyCode>(code));
    return keys;
  }

  constexpr bool Has(KeyCode key) const { return (bits_[Index(key) / 64] & Bit(key)) != 0; }

  constexpr KeySet operator-(KeyCode key) const {
    KeySet rest = *this;
    rest.bits_[Index(key) / 64] &= ~Bit(key);
    return rest;
  }

 private:
  static constexpr int Index(KeyCode key) { return static_cast<unsigned char>(key); }
  static constexpr std::uint64_t Bit(KeyCode key) { return std::uint64_t{1} << Index(key) % 64; }

  constexpr void Add(KeyCode key) { bits_[Index(key) / 64] |= Bit(key); }
  constexpr void Add(const std::convertible_to<std::string_view> auto& keys) {
    for (const KeyCode key : std::string_view(keys)) Add(key);
  }
  constexpr void Add(const KeySet& keys) {
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= keys.bits_[i];
  }

  std::array<std::uint64_t, 4> bits_{};
};

inline constexpr KeySet NoKeys;
inline constexpr KeySet YesNoKeys{"NYny"};
inline constexpr KeySet DigitKeys = KeySet::Range('0', '9');
inline constexpr KeySet NextKeys{Key::Right, Key::Tab, Key::Enter};
inline constexpr KeySet MoveKeys{NextKeys, Key::Left, Key::Backspace, Key::Up, Key::Down};
inline constexpr KeySet WritableKeys = KeySet::Range(' ', '~') - Key::Skip;
inline constexpr KeySet EnterOrEscape{Key::Enter, Key::Escape};

enum class Option {
  Echo = 0,          // an accepted printable key is written at the cursor
  Upper = 1,         // a to z are folded to capitals
  Beep = 2,          // on a key that is not allowed
  QuickYesNo = 3,    // a Yes/No question ends as soon as it is answered
  ReadFirstKey = 4,  // a field's core reads its first key, instead of taking LastKey
  BlankFill = 5,     // the unfilled part of a field shows blanks instead of "_"
  Realign = 6,       // numbers are typed from the left, and text grows from the right
  Required = 7,      // an empty field cannot be left
  NoHelp = 8,        // "?" and F1 are not help keys
  Backslash = 9,     // is a character like any other, and does not end a field
  KeepStatus = 10,   // the status line is not cleared after the key
};

// A set of options: Option::Echo | Option::Upper.
class FieldOptions {
 public:
  constexpr FieldOptions() = default;
  constexpr FieldOptions(Option option) : bits_(1U << static_cast<unsigned>(option)) {}

  constexpr bool Has(Option option) const { return (bits_ & FieldOptions(option).bits_) != 0; }

  friend constexpr FieldOptions operator|(FieldOptions options, FieldOptions more) {
    options.bits_ |= more.bits_;
    return options;
  }
  friend constexpr FieldOptions operator-(FieldOptions options, FieldOptions less) {
    options.bits_ &= ~less.bits_;
    return options;
  }

 private:
  unsigned bits_ = 0;
};

constexpr FieldOptions operator|(Option one, Option other) { return FieldOptions(one) | other; }

inline constexpr FieldOptions DefaultOptions =
    Option::Echo | Option::Beep | Option::QuickYesNo | Option::BlankFill;

// What nearly every menu and question asks for.
inline constexpr FieldOptions UpperBeep = Option::Upper | Option::Beep;
inline constexpr FieldOptions EchoUpperBeep = UpperBeep | Option::Echo;

}  // namespace kv
