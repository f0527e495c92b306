/*
 * Sends the controller's numbered queries and turns the replies into values. ReplyText does the
 * exchange and strips the head; each query then checks the rest and gives nothing if it does not
 * fit. WireTest alone tells a missing reply from a garbled one, by throwing.
 */
#include "programs/padprobe/queries.h"

namespace kv::padprobe {
namespace {

// Every reply starts with "U", the query's digit and one more character.
constexpr int kHeadLength = 3;

// A number takes two digits and the blank behind them.
constexpr int kGroupLength = 3;

std::optional<std::string> ReplyText(TabletLink& link, char digit, std::optional<std::size_t> length) {
  const std::optional<std::string> reply = link.QueryTablet(digit, length);
  if (!reply) return std::nullopt;
  return Mid(*reply, kHeadLength);
}

// Two digits, in upper case.
std::optional<int> UnHex(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  if (text.size() != 2 || text.find_first_not_of(kDigits) != std::string_view::npos) return std::nullopt;
  // "5D" gives 5 * 16 + 13 = 93. The check above guarantees that both digits are found.
  return kDigits.find(text[0]) * kDigits.size() + kDigits.find(text[1]);
}

}  // namespace

std::optional<std::string> ReadTabletVersion(TabletLink& link) { return ReplyText(link, '0', 9); }

std::optional<bool> RamTest(TabletLink& link) {
  const std::optional<std::string> text = ReplyText(link, '1', 7);
  // A missing text differs from both strings and so ends here too. "FF" is a real answer, a failed
  // test.
  if (text != "00" && text != "FF") return std::nullopt;
  return text == "00";
}

std::optional<std::string> RomChecksum(TabletLink& link) {
  std::optional<std::string> text = ReplyText(link, '2', 7);
  // The digits are checked but handed on as text, ready to be displayed.
  if (text && !UnHex(*text)) return std::nullopt;
  return text;
}

// The text is like " 5D 30 E3".
std::optional<DipSwitches> ReadDipSwitches(TabletLink& link) {
  const std::optional<std::string> text = ReplyText(link, '3', 14);
  if (!text) return std::nullopt;
  DipSwitches banks{};
  for (int bank = 0; bank < std::ssize(banks); ++bank) {
    // For " 5D 30 E3" the groups start at 0, 3 and 6, and the second, " 30", gives 48.
    const std::string group = Mid(*text, bank * kGroupLength, kGroupLength);
    const std::optional<int> switches = UnHex(Mid(group, 1));
    // A short text gives an empty group, which fails UnHex first, so front() is never called on
    // it.
    if (!switches || (bank > 0 && group.front() != ' ')) return std::nullopt;
    banks[bank] = *switches;
  }
  return banks;
}

// The text is like "03 01 02 04 FF".
std::optional<Wires> WireTest(TabletLink& link, Axis axis) {
  // No length is given, as the reply grows with the number of good wires.
  const std::optional<std::string> text = ReplyText(link, axis == Axis::X ? '4' : '5', std::nullopt);
  if (!text) return std::nullopt;
  const auto number_at = [&](int offset) {
    const std::string digits = Mid(*text, offset, 2);
    const std::optional<int> number = UnHex(digits);
    if (!number) throw NotHexadecimal{digits};
    return *number;
  };
  // "03 01 02 04 FF" gives a count of 3 and the list 1, 2, 4, 255. The last entry, the status, is
  // not 0, so the axis fails. An empty text throws at this first number.
  Wires wires{.good_count = number_at(0), .list = {}};
  for (int offset = kGroupLength; offset < Length(*text); offset += kGroupLength)
    wires.list.push_back(number_at(offset));
  return wires;
}

}  // namespace kv::padprobe
