/*
 * Takes a report apart by fixed offsets once its length and closing carriage return are right.
 */
#include "digitizer/dg_report.h"

#include <algorithm>

#include "common/record.h"
#include "kit/strings.h"

namespace kv {
namespace {

struct Wire : Record<DgReport::kSize> {
  static constexpr Char Button{0};
  static constexpr Chars<4> X{1};
  static constexpr Chars<4> Y{7};
  static constexpr Chars<6> Noise{6};  // Y and its neighbours
};

constexpr std::string_view kPenButtons = "2468";
constexpr std::string_view kInterference = "50000";

// The digits are taken as they come: "0123" gives 123, while in " 123" the blank counts as -16,
// the sum runs to -15877, and the result is 0.
int Coordinate(std::string_view digits) {
  int value = 0;
  for (const unsigned char digit : digits) value = value * 10 + digit - '0';
  return std::max(value, 0);
}

}  // namespace

std::optional<DgReport> DgReport::Parse(std::string_view bytes) {
  if (Length(bytes) != kSize || !bytes.ends_with('\r')) return std::nullopt;
  const Wire wire = Embedded<Wire>::Decode(bytes);
  return DgReport{
      .point = {Coordinate(wire.Get(Wire::X)), Coordinate(wire.Get(Wire::Y))},
      .pen_button = kPenButtons.find(wire.Get(Wire::Button)) != std::string_view::npos,
      .interference = Trim(wire.Get(Wire::Noise)) == kInterference,
  };
}

}  // namespace kv
