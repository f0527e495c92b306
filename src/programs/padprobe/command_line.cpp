/*
 * Turns command-line words into a port number and tablet parameters, giving nothing for text that
 * does not fit. ParseTabletParams cuts its word at fixed positions and leaves the pieces to the
 * smaller parsers, which also check the ranges.
 */
#include "programs/padprobe/command_line.h"

#include "kit/strings.h"

namespace kv::padprobe {

std::optional<int> ParsePort(std::string_view word) {
  // One leading slash or blank is dropped from a two-character word, so "/1" gives 1. A lone "/"
  // is too short for this and means port 2 below.
  if (word.size() == 2 && (word.front() == '/' || word.front() == ' ')) word.remove_prefix(1);
  if (word == "1") return 1;
  if (word == "2" || word == "/") return 2;
  return std::nullopt;
}

std::optional<TabletParams> ParseTabletParams(std::string_view word) {
  constexpr std::size_t kLength = 11;
  // A word of another shape gives nothing, whereas one of the right shape with a bad field gives
  // parameters marked invalid, so the caller can tell the two apart.
  if (word.size() != kLength || word[6] != 'G') return std::nullopt;

  // In 4800E1G3648 the pieces are baud 4800, parity letter E, one stop bit, the fixed G, and sizes
  // 36 and 48.
  const std::optional<int> baud = ParseBaud(word.substr(0, 4));
  const std::optional<Parity> parity = ParityOfLetter(word[4]);
  const std::optional<int> stop_bits = ParseStopBits(word.substr(5, 1));
  const std::optional<double> x_size = ParseSize(word.substr(7, 2));
  const std::optional<double> y_size = ParseSize(word.substr(9, 2));

  TabletParams params{.valid = baud && parity && stop_bits && x_size && y_size};
  // The optionals below are dereferenced, which needs all five to be filled.
  if (!params.valid) return params;
  params.tablet.baud = *baud;
  params.tablet.record.parity = parity;
  params.tablet.record.stop_bits = *stop_bits;
  params.tablet.geom = {.x = {.size = *x_size}, .y = {.size = *y_size}};
  return params;
}

std::optional<int> ParseBaud(std::string_view text) {
  const std::optional<int> baud = ParseInt32(text);
  return baud && IsBaudRate(*baud) ? baud : std::nullopt;
}

std::optional<int> ParseStopBits(std::string_view text) {
  return text == "1" || text == "2" ? ParseInt16(text) : std::nullopt;
}

std::optional<double> ParseSize(std::string_view text) {
  constexpr double kTooLarge = 100;  // for the displays' fields, and for any tablet
  const std::optional<double> size = ParseReal(text);
  // Zero is accepted and 100 is not.
  return size && *size >= 0 && *size < kTooLarge ? size : std::nullopt;
}

}  // namespace kv::padprobe
