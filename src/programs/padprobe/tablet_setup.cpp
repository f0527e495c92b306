/*
 * Brings a tablet from an unknown state to one whose size and resolution are recorded in its geom.
 * SetUpTablet sets the port, wakes and initialises the tablet, reads its extent twice, and sends
 * the resulting resolution back. A failed reading shows up as an empty optional and leads to
 * fallback values, not to an early return.
 */
#include "programs/padprobe/tablet_setup.h"

#include <cmath>
#include <cstdint>

#include "programs/padprobe/report.h"

namespace kv::padprobe {
namespace {

std::optional<Counts> RequestExtent(TabletLink& link, const TabletRec& record) {
  const Report report = link.RequestReport(record.commands.request_extent, record.report);
  if (!report) return std::nullopt;
  return CoordsFromReport(record.report, *report);
}

// Gives the tablet's extent at the resolution that it was found with.
std::optional<Counts> TryTabletType(TabletLink& link, Tablet& tablet) {
  link.SetupUart(tablet);
  // The record is already the KRTZ one. Changing the type makes SendActiveArea use the KRTZ
  // commands, and keeps a second set-up from repeating the wake-up.
  if (tablet.type == TabletType::Vnx) {
    link.SendAndWait("\001z0\033");
    link.SendAndWait("\033MB");
    tablet.type = TabletType::Krtz;
  }
  link.SendAndWait(tablet.record.commands.initialise);
  // Reports sent unasked could be mistaken for the answer to the extent request.
  if (link.IsStreaming()) return std::nullopt;
  return RequestExtent(link, tablet.record);
}

// The extent at the nominal resolution tells the size, and the extent as it was found then tells the
// resolution that the tablet had.
TabletGeom MeasureGeometry(TabletLink& link, const Tablet& tablet, std::optional<Counts> found) {
  const int resolution = tablet.record.nominal_resolution;
  // Sent even when the first extent is missing, because the fallback below names this resolution.
  link.SendAndWait(tablet.record.commands.nominal_resolution);
  const std::optional<Counts> nominal = RequestExtent(link, tablet.record);
  if (!found || !nominal) return {{resolution, tablet.geom.x.size}, {resolution, tablet.geom.y.size}};

  const auto measure = [&](int found_count, int nominal_count) {
    // At a nominal 1000, a count of 12000 gives 12 inches, and a found count of 2400 then gives
    // 2400 / 12 = 200 lines per inch. A size of zero gives resolution 0 instead of a division by
    // zero.
    const double size = static_cast<double>(nominal_count) / resolution;
    return AxisGeom{size > 0 ? static_cast<int>(std::lround(found_count / size)) : 0, size};
  };
  return {measure(found->x, nominal->x), measure(found->y, nominal->y)};
}

// The counts along an axis, as a low and a high byte.
std::string CountBytes(const AxisGeom& axis, int radix) {
  // The size is rounded to whole inches first. For 500 lines, 12 inches and radix 256, the 6000
  // counts become 112 and 23, as 23 * 256 + 112 = 6000.
  const auto counts = static_cast<std::uint16_t>(axis.resolution * std::lround(axis.size));
  return {static_cast<char>(counts % radix), static_cast<char>(counts / radix)};
}

std::string DecimalDigits(int value, int count) {
  const std::string digits = PadLeft(IntToStr(value), count, '0');
  // Keeps the last digits, so the command has a fixed length: 200 becomes "0200" for a count of 4.
  return digits.substr(digits.size() - count);
}

void SendActiveArea(TabletLink& link, const Tablet& tablet) {
  const auto& [x, y] = tablet.geom;
  if (tablet.type == TabletType::Krtz) {
    link.SendAndWait("\033PX" + DecimalDigits(x.resolution, 4));
    link.SendString("\033PY" + DecimalDigits(y.resolution, 4));
  } else {
    const int radix = 1 << tablet.record.data_bits;
    link.SendString(Concat('r', CountBytes(x, radix), CountBytes(y, radix)));
  }
}

}  // namespace

void SetUpTablet(TabletLink& link, Tablet& tablet) {
  // Must come before MeasureGeometry, which switches the tablet to its nominal resolution.
  const std::optional<Counts> found = TryTabletType(link, tablet);
  tablet.geom = MeasureGeometry(link, tablet, found);
  SendActiveArea(link, tablet);
}

void SendSizeLetter(TabletLink& link, const TabletGeom& geom) {
  constexpr struct {
    double x, y;
    char letter;
  } kSizes[] = {{12, 12, 'A'}, {18, 12, 'B'}, {20, 16, 'C'}, {20, 20, 'D'},
                {24, 18, 'E'}, {36, 24, 'F'}, {48, 36, 'G'}, {60, 42, 'H'}};
  // The match is exact and depends on the order of the axes: 18 by 12 sends B, while 12 by 18
  // sends nothing.
  for (const auto& [x, y, letter] : kSizes)
    if (x == geom.x.size && y == geom.y.size) link.SendString(Concat("\033U9", letter));
}

}  // namespace kv::padprobe
