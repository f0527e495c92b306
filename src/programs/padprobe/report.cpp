/*
 * Turns a raw report into counts, buttons and flags by following the tablet's layout. DecodeReport
 * clears the sign bits in a copy, has CoordsFromReport combine the bytes, and applies the signs
 * last.
 */
#include "programs/padprobe/report.h"

#include <bit>
#include <string>

namespace kv::padprobe {
namespace {

// Layout positions count from 1. A 0 stands for a byte the format lacks and reads as 0.
int ByteAt(std::string_view report, int index) {
  return index > 0 ? static_cast<unsigned char>(report.at(index - 1)) : 0;
}

unsigned ValueOf(ReportBits bits, std::string_view report) {
  // Shifts the field down to bit 0: a mask of 0x1C on the byte 0x14 gives 5.
  return bits ? (ByteAt(report, bits.index) & bits.mask) >> std::countr_zero(bits.mask) : 0;
}

// A sign may share its byte with the top of the coordinate, and is no part of the distance.
std::string WithoutSigns(const ReportLayout& layout, std::string_view report) {
  std::string bytes(report);
  for (const ReportBits sign : {layout.x.sign, layout.y.sign})
    if (sign) bytes.at(sign.index - 1) &= ~sign.mask;
  return bytes;
}

}  // namespace

Counts CoordsFromReport(const ReportLayout& layout, std::string_view report) {
  const auto count = [&](const AxisLayout& axis) {
    // With a radix of 128, the bytes 1, 2 and 3 give (1 * 128 + 2) * 128 + 3 = 16643.
    const int upper = ByteAt(report, axis.third) * layout.radix + ByteAt(report, axis.high);
    return upper * layout.radix + ByteAt(report, axis.low);
  };
  return {count(layout.x), count(layout.y)};
}

TabletReading DecodeReport(const ReportLayout& layout, std::string_view report) {
  const auto is_set = [&](ReportBits bit) { return ValueOf(bit, report) != 0; };
  const auto sign = [&](const AxisLayout& axis) {
    // A layout without a sign bit reads as not set, which is positive only if sign_means_positive
    // is false.
    return is_set(axis.sign) == layout.sign_means_positive ? 1 : -1;
  };
  const Counts counts = CoordsFromReport(layout, WithoutSigns(layout, report));
  return {.out_of_proximity = is_set(layout.out_of_proximity),
          .identifier = is_set(layout.identifier),
          .buttons = ValueOf(layout.buttons, report),
          .position = {sign(layout.x) * counts.x, sign(layout.y) * counts.y}};
}

}  // namespace kv::padprobe
