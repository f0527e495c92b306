// A text of up to seven characters, for records that are sorted by the thousand.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::asmlist {

// Held as one number that compares as the text does: the characters from the top byte down, then zeros, and
// the length in the bottom byte.
class ShortText {
 public:
  ShortText() = default;
  explicit ShortText(std::string_view text) {
    for (const unsigned char character : text.substr(0, kLongest)) {
      packed_ |= std::uint64_t{character} << ShiftOf(Size());
      ++packed_;
    }
  }

  std::string Text() const {
    std::string text;
    while (text.size() < Size()) text += static_cast<char>(packed_ >> ShiftOf(text.size()));
    return text;
  }

  auto operator<=>(const ShortText&) const = default;

 private:
  static constexpr std::size_t kLongest = 7;

  static std::size_t ShiftOf(std::size_t index) { return 8 * (kLongest - index); }
  std::size_t Size() const { return packed_ & 0xFF; }

  std::uint64_t packed_ = 0;
};

}  // namespace kv::asmlist
