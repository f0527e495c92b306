/*
 * Formats dates and times as short text, TimeText from the clock's current reading.
 */
#include "common/calendar.h"

#include "kit/strings.h"

namespace kv {
namespace {

std::string TwoDigits(int number) { return PadLeft(IntToStr(number), 2, '0'); }

}  // namespace

std::string FormatDate(const DateTime& date) {
  return Concat(date.month, '/', TwoDigits(date.day), '/', TwoDigits(date.year % 100));
}

std::string FormatTime(int hour, int minute) {
  // Hour 0 gives 11 % 12 + 1 = 12 am, and 13 gives 24 % 12 + 1 = 1 pm.
  return Concat((hour + 11) % 12 + 1, ':', TwoDigits(minute), hour > 11 ? " pm" : " am");
}

std::string TimeText(const Clock& clock) {
  const DateTime now = clock.Now();
  return FormatTime(now.hour, now.minute);
}

}  // namespace kv
