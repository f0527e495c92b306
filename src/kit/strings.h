// Building, padding, trimming and reading texts. Only the blank counts as white space.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kv {

template <class Piece>
inline constexpr bool kIsNumber = std::is_enum_v<Piece> ||
                                  (std::is_integral_v<Piece> && !std::is_same_v<Piece, char>);

// Joins texts, characters and numbers. Integers and enumerators are written in decimal.
template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
  // Room for all the pieces at once: the printed reports are made of tens of thousands of these.
  [[maybe_unused]] const auto room = []<class Piece>(const Piece& piece) -> std::size_t {
    constexpr std::size_t kLongestNumber = 20;
    if constexpr (kIsNumber<Piece>)
      return kLongestNumber;
    else if constexpr (std::is_same_v<Piece, char>)
      return 1;
    else
      return std::string_view(piece).size();
  };
  std::string text;
  text.reserve((std::size_t{0} + ... + room(pieces)));
  [[maybe_unused]] const auto append = [&text]<class Piece>(const Piece& piece) {
    if constexpr (kIsNumber<Piece>)
      text += std::to_string(static_cast<long long>(piece));
    else
      text += piece;
  };
  (append(pieces), ...);
  return text;
}

inline std::string IntToStr(long long number) { return std::to_string(number); }

// None for a count below 1.
std::string Repeat(char character, int count);
inline std::string Blanks(int count) { return Repeat(' ', count); }

// The length of a text, for arithmetic with columns.
inline int Length(std::string_view text) { return static_cast<int>(text.size()); }

// Whatever the text has of `count` characters from `offset` (counted from 0), or from its start.
std::string Mid(std::string_view text, int offset, int count = 1 << 30);
inline std::string Cut(std::string_view text, int count) { return Mid(text, 0, count); }

// These never cut. Centre adds blanks in front only.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width);
std::string Centre(std::string_view text, int width);

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Trim(std::string_view text);

// Only the letters a to z change.
constexpr char UpCase(char letter) {
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}
std::string UpStr(std::string_view text);

constexpr bool IsDigit(char character) { return character >= '0' && character <= '9'; }

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A number with leading blanks and a sign allowed, and nothing after it. An integer must fit its bits.
std::optional<int> ParseInt32(std::string_view text);
std::optional<int> ParseInt16(std::string_view text);
std::optional<double> ParseReal(std::string_view text);

// Fixed-point notation, rounded to the given number of decimals.
std::string RealStr(double value, int decimals);

// Upper-case hexadecimal, with zeros in front up to the given number of digits.
std::string HexStr(unsigned value, int digits);

}  // namespace kv
