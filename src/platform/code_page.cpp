#include "platform/code_page.h"

#include <algorithm>
#include <bit>

namespace kv {
namespace {

constexpr unsigned kDelete = 127;
constexpr unsigned kFirstHigh = 128;

constexpr std::u32string_view kControlGlyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::string_view kControlLookAlikes = " @@*****#o#mfdd*><|!PS_|^v><L-^v";

constexpr std::u32string_view kHighGlyphs =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
constexpr std::string_view kHighLookAlikes =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
    "aiounNao?--24!<>###|++++++|+++++"
    "++++-++++++++=+++++++++++++#####"
    "aBGpSsutFTOd8fen=+><()/~o..vn2# ";

// The capitals of the first of the high glyphs; the others have none.
constexpr std::u32string_view kHighCapitals = U"ÇÜEAÄAÅÇEEEIIIÄÅÉÆÆOÖOUUYÖÜ¢£¥₧ƒAIOUÑÑ";

void AppendUtf8(std::string& text, char32_t character) {
  const auto continuation = [&](int shift) {
    return static_cast<char>(0x80 | ((character >> shift) & 0x3F));
  };
  if (character < 0x80)
    text += static_cast<char>(character);
  else if (character < 0x800)
    text += {static_cast<char>(0xC0 | (character >> 6)), continuation(0)};
  else
    text += {static_cast<char>(0xE0 | (character >> 12)), continuation(6), continuation(0)};
}

}  // namespace

char32_t Glyph(char byte) {
  const unsigned code = static_cast<unsigned char>(byte);
  if (code < kControlGlyphs.size()) return kControlGlyphs[code];
  if (code >= kFirstHigh) return kHighGlyphs[code - kFirstHigh];
  return code == kDelete ? U'⌂' : code;
}

char AsciiLookAlike(char byte) {
  const unsigned code = static_cast<unsigned char>(byte);
  if (code < kControlLookAlikes.size()) return kControlLookAlikes[code];
  if (code >= kFirstHigh) return kHighLookAlikes[code - kFirstHigh];
  return code == kDelete ? '^' : byte;
}

std::optional<char> FromUnicode(char32_t character) {
  if (character < kFirstHigh) return static_cast<char>(character);
  const std::size_t place = kHighGlyphs.find(character);
  if (place == std::u32string_view::npos) return std::nullopt;
  return static_cast<char>(kFirstHigh + place);
}

std::string ToUtf8(std::string_view text) {
  std::string utf8;
  for (const char byte : text) AppendUtf8(utf8, Glyph(byte));
  return utf8;
}

std::string FromUtf8(std::string_view text) {
  std::string bytes;
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text.front());
    const int ones = std::countl_one(lead);
    const std::string_view sequence = text.substr(0, std::max(ones, 1));
    char32_t character = lead & (0x7FU >> ones);
    for (const char next : sequence.substr(1)) character = character << 6 | (next & 0x3F);
    // Only a single byte may stand for an ASCII character, or a long form could smuggle in a separator.
    const bool sound = ones == 0 || character >= kFirstHigh;
    bytes += sound ? FromUnicode(character).value_or('?') : '?';
    text.remove_prefix(sequence.size());
  }
  return bytes;
}

char IntlUpcase(char byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  const unsigned code = static_cast<unsigned char>(byte);
  if (code < kFirstHigh || code - kFirstHigh >= kHighCapitals.size()) return byte;
  return FromUnicode(kHighCapitals[code - kFirstHigh]).value_or(byte);
}

std::string IntlUpcase(std::string_view text) {
  std::string capitals(text);
  for (char& byte : capitals) byte = IntlUpcase(byte);
  return capitals;
}

}  // namespace kv
