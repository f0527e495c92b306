/*
 * Cuts zeros and words off the front of texts; GetToken shortens the caller's string, so repeated
 * calls walk through it.
 */
#include "common/text.h"

#include <algorithm>

namespace kv {

std::string StripZeros(std::string_view text) {
  return std::string(text.substr(std::min(text.find_first_not_of('0'), text.size())));
}

std::string GetToken(std::string& text) {
  // In an all-blank text the search gives npos, which erases everything and makes the token empty.
  text.erase(0, text.find_first_not_of(' '));
  std::string token = text.substr(0, text.find(' '));
  text.erase(0, token.size());
  return token;
}

std::optional<int> GetIntToken(std::string& text) { return ParseInt16(GetToken(text)); }

}  // namespace kv
