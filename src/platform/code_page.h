// Code page 437, in which all text is held, and its meeting with the host's Unicode.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The picture that the PC's display shows for a byte. No byte's picture is a control code.
char32_t Glyph(char byte);

// The ASCII character that looks most like the byte's picture.
char AsciiLookAlike(char byte);

// The byte for a character, if the code page has one. ASCII control codes stand for themselves.
std::optional<char> FromUnicode(char32_t character);

// The pictures of the bytes, as UTF-8.
std::string ToUtf8(std::string_view text);

// A character that the code page lacks becomes "?", and so does each piece of text that is not UTF-8: a
// byte that cannot begin a character, or the start of one that the next byte breaks off. That next byte is
// read afresh, so a fault never takes a sound character with it.
std::string FromUtf8(std::string_view text);

// Reads UTF-8 that comes in pieces, as FromUtf8 reads it whole: a character that is split between two pieces
// comes out with the second.
class Utf8Decoder {
 public:
  // The piece, read on from what came before; a character that it ends inside waits for the next.
  std::string Decode(std::string_view piece);

  // At the end of the text: "?" for a character that it ended inside, or nothing.
  std::string Finish();

 private:
  std::string unfinished_;
};

// The capital of a letter, accented ones included. One without a capital of its own loses its accent.
char CodePageUpcase(char byte);
std::string CodePageUpcase(std::string_view text);

// The case map by which names match and texts compare without regard to case: the same, but for é, which
// becomes a plain E although the code page has É.
char IntlUpcase(char byte);
std::string IntlUpcase(std::string_view text);

}  // namespace kv
