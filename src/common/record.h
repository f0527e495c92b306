// Fixed-size records of the data files. A layout derives from Record and names its fields:
//
//   struct MulRec : Record<5> {
//     static constexpr Int16 Length{0};
//     static constexpr Bool Dir{2};
//   };
//
// A record is its bytes, so those that no field names survive a rewrite.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/stop.h"

namespace kv {

// A little-endian integer. Storing a value that does not fit is a range-check error.
template <class Stored>
struct IntegerField {
  using Value = int;
  using Argument = std::int64_t;
  static constexpr int size = sizeof(Stored);

  static constexpr bool Fits(Argument value) { return std::in_range<Stored>(value); }

  static Value Decode(std::string_view bytes) {
    std::uint32_t bits = 0;
    for (int i = size - 1; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(bytes[i]);
    return static_cast<Stored>(bits);
  }
  static void Encode(std::span<char> bytes, Argument value) {
    if (!Fits(value)) throw RunError{RunError::kRangeCheck};
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  }

  int offset;
};

using Byte = IntegerField<std::uint8_t>;
using Int16 = IntegerField<std::int16_t>;
using Word = IntegerField<std::uint16_t>;
using Int32 = IntegerField<std::int32_t>;

// Any byte but 0 is true.
struct Bool {
  using Value = bool;
  using Argument = bool;
  static constexpr int size = 1;

  static Value Decode(std::string_view bytes) { return bytes[0] != 0; }
  static void Encode(std::span<char> bytes, Argument value) { bytes[0] = value ? 1 : 0; }

  int offset;
};

// One character.
struct Char {
  using Value = char;
  using Argument = char;
  static constexpr int size = 1;

  static Value Decode(std::string_view bytes) { return bytes[0]; }
  static void Encode(std::span<char> bytes, Argument value) { bytes[0] = value; }

  int offset;
};

// Characters without a length. They are read as they are; a value is cut, or padded with blanks, to fit.
struct CharsField {
  using Value = std::string;
  using Argument = std::string_view;

  static Value Decode(std::string_view bytes) { return std::string(bytes); }
  static void Encode(std::span<char> bytes, Argument value) {
    std::ranges::fill(bytes.subspan(value.copy(bytes.data(), bytes.size())), ' ');
  }

  int offset;
  int size;
};

template <int Width>
struct Chars : CharsField {
  constexpr explicit Chars(int at) : CharsField{at, Width} {}
};

// A length byte and room for the characters. A length that is too large is clamped; a value is cut to fit,
// and the bytes behind it stay as they were.
struct StringField {
  using Value = std::string;
  using Argument = std::string_view;

  static Value Decode(std::string_view bytes) {
    return std::string(bytes.substr(1, static_cast<unsigned char>(bytes[0])));
  }
  static void Encode(std::span<char> bytes, Argument value) {
    bytes[0] = static_cast<char>(value.copy(bytes.data() + 1, bytes.size() - 1));
  }

  constexpr int Capacity() const { return size - 1; }

  int offset;
  int size;
};

template <int Longest>
struct String : StringField {
  constexpr explicit String(int at) : StringField{at, Longest + 1} {}
};

// A whole record of another layout.
template <class Layout>
struct Embedded {
  using Value = Layout;
  using Argument = const Layout&;
  static constexpr int size = Layout::kSize;

  static Value Decode(std::string_view bytes) {
    Layout record;
    bytes.copy(record.bytes.data(), size);
    return record;
  }
  static void Encode(std::span<char> bytes, Argument value) { std::ranges::copy(value.bytes, bytes.begin()); }

  int offset;
};

// Fields side by side, numbered from First to Last. Any other number is a range-check error.
template <class Field, int First, int Last>
struct Array {
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;

  constexpr Field operator[](int number) const {
    if (number < First || number > Last) throw RunError{RunError::kRangeCheck};
    return Field{offset + (number - First) * Field{0}.size};
  }

  int offset;
};

template <int Size>
struct Record {
  static constexpr int kSize = Size;

  template <class Field>
  typename Field::Value Get(const Field& field) const {
    CheckInside(field.offset, field.size);
    return Field::Decode(View().substr(field.offset, field.size));
  }

  template <class Field>
  void Set(const Field& field, typename Field::Argument value) {
    CheckInside(field.offset, field.size);
    Field::Encode(std::span(bytes).subspan(field.offset, field.size), value);
  }

  // The same bytes under another layout, as for the header that is record 0 of a file.
  template <class Layout>
  requires(Layout::kSize == Size) Layout As()
  const {
    Layout other;
    other.bytes = bytes;
    return other;
  }

  std::string_view View() const { return {bytes.data(), bytes.size()}; }

  bool operator==(const Record&) const = default;

  std::array<char, Size> bytes{};

 private:
  static void CheckInside(int offset, int size) {
    if (offset < 0 || offset + size > Size) throw RunError{RunError::kRangeCheck};
  }
};

}  // namespace kv
