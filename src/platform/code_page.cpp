#include "platform/code_page.h"

#include <algorithm>
#include <utility>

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
constexpr std::u32string_view kHighCapitals = U"ÇÜÉAÄAÅÇEEEIIIÄÅÉÆÆOÖOUUYÖÜ¢£¥₧ƒAIOUÑÑ";
constexpr char kSmallEAcute = '\x82';

// The bytes that may begin a character of more than one byte, the length of its sequence, and the range of
// its second byte. The narrow ranges shut out long forms, surrogates and all that lies past U+10FFFF, so
// that no sequence but a single byte stands for an ASCII character.
struct LeadByte {
  unsigned first;
  unsigned last;
  std::size_t length;
  unsigned low;
  unsigned high;
};
constexpr LeadByte kLeadBytes[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};
constexpr unsigned kContinuationLow = 0x80;
constexpr unsigned kContinuationHigh = 0xBF;

// The first character of a text, or the piece at its start that is not UTF-8.
struct Utf8Start {
  std::size_t length = 1;
  std::optional<char32_t> character{};  // none for a piece that is not UTF-8
  bool cut = false;                     // the text ends inside the character
};

Utf8Start FirstCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < kFirstHigh) return {.character = lead};
  const auto* form = std::ranges::find_if(kLeadBytes, [lead](const LeadByte& candidate) {
    return candidate.first <= lead && lead <= candidate.last;
  });
  if (form == std::end(kLeadBytes)) return {};

  char32_t character = lead & (0x7FU >> form->length);
  for (std::size_t place = 1; place < form->length; ++place) {
    if (place == text.size()) return {.length = place, .cut = true};
    const auto next = static_cast<unsigned char>(text[place]);
    const unsigned low = place == 1 ? form->low : kContinuationLow;
    const unsigned high = place == 1 ? form->high : kContinuationHigh;
    if (next < low || next > high) return {.length = place};
    character = character << 6 | (next & 0x3F);
  }
  return {.length = form->length, .character = character};
}

// Appends the text's characters to the bytes, and gives the start of a character that the text ends inside.
std::string_view DecodeWhole(std::string_view text, std::string& bytes) {
  while (!text.empty()) {
    const Utf8Start start = FirstCharacter(text);
    if (start.cut) break;
    bytes += start.character ? FromUnicode(*start.character).value_or('?') : '?';
    text.remove_prefix(start.length);
  }
  return text;
}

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
  if (!DecodeWhole(text, bytes).empty()) bytes += '?';
  return bytes;
}

std::string Utf8Decoder::Decode(std::string_view piece) {
  std::string bytes;
  unfinished_ = std::string(DecodeWhole(unfinished_.append(piece), bytes));
  return bytes;
}

std::string Utf8Decoder::Finish() { return std::exchange(unfinished_, {}).empty() ? "" : "?"; }

char CodePageUpcase(char byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
  const unsigned code = static_cast<unsigned char>(byte);
  if (code < kFirstHigh || code - kFirstHigh >= kHighCapitals.size()) return byte;
  return FromUnicode(kHighCapitals[code - kFirstHigh]).value_or(byte);
}

std::string CodePageUpcase(std::string_view text) {
  std::string capitals(text);
  for (char& byte : capitals) byte = CodePageUpcase(byte);
  return capitals;
}

char IntlUpcase(char byte) { return byte == kSmallEAcute ? 'E' : CodePageUpcase(byte); }

std::string IntlUpcase(std::string_view text) {
  std::string capitals(text);
  for (char& byte : capitals) byte = IntlUpcase(byte);
  return capitals;
}

}  // namespace kv
