/*
 * Checks mm/dd/yy texts and turns them into day numbers, from which the weekday follows as a
 * remainder. DayNumber relies on ParseDate to keep its table indexes in range.
 */
#include "takeoff/date_man.h"

#include "common/calendar.h"
#include "common/conv_unit.h"

namespace kv {
namespace {

constexpr int kCentury = 1900;
constexpr int kLastCalendarYear = 99;
constexpr int kFebruary = 2;
constexpr int kDateLength = 8;

bool HasDateLength(std::string_view text) {
  return Length(text) == kDateLength || Length(text) == kDateLength - 1;
}

// Needs no century rule, as ParseDate takes no year before kFirstCalendarYear and two digits end
// at 99.
bool IsLeapYear(int year) { return year % 4 == 0; }

int DaysInMonth(const Date& date) {
  return kDaysInMonth.at(date.month - 1) + (date.month == kFebruary && IsLeapYear(date.year) ? 1 : 0);
}

std::string StampedDate(Sysdata& sysdata) {
  const Result<SysInfoRec> sys = sysdata.GetSys();
  // An unreadable system record gives 01/02/84, and a date of the wrong length 01/03/84, so the
  // result tells which it was.
  if (!sys) return "01/02/84";
  const std::string date = sys->Get(SysInfoRec::Cur_Date);
  return HasDateLength(date) ? date : "01/03/84";
}

}  // namespace

std::optional<Date> ParseDate(std::string_view text) {
  if (!HasDateLength(text)) return std::nullopt;
  // "1/05/84" becomes " 1/05/84", which puts the fields at offsets 0, 3 and 6.
  const std::string full = PadLeft(text, kDateLength);
  const auto number_at = [&](int offset) { return StrToInt(Mid(full, offset, 2)).value; };
  const Date date{.month = number_at(0), .day = number_at(3), .year = number_at(6)};
  if (date.month < 1 || date.month > std::ssize(kDaysInMonth) || date.year < kFirstCalendarYear)
    return std::nullopt;
  // The month is checked before this, because DaysInMonth indexes its table with it.
  if (date.day < 1 || date.day > DaysInMonth(date)) return std::nullopt;
  return date;
}

int DayNumber(std::string_view text) {
  const std::optional<Date> date = ParseDate(text);
  if (!date) return 0;
  const int leap_day = IsLeapYear(date->year) && date->month > kFebruary ? 1 : 0;
  // 03/01/84 is 0 + 59 + 1 + 1 = 61, and 60 % 7 = 4 makes it a Thursday.
  return kDaysBeforeYear.at(date->year - kFirstCalendarYear) + kDaysBeforeMonth.at(date->month - 1) +
         leap_day + date->day;
}

// Day 1 was a Sunday.
std::string WeekdayName(std::string_view text) {
  const int day = DayNumber(text);
  return day == 0 ? "" : std::string(kWeekdayNames.at((day - 1) % kWeekdayNames.size()));
}

Today TodayTexts(Sysdata& sysdata, const Clock& clock) {
  if (const DateTime now = clock.Now(); now.year > kCentury + kLastCalendarYear)
    return {std::string(kWeekdayNames.at(now.weekday - 1)), FormatDate(now)};
  const std::string date = StampedDate(sysdata);
  return {WeekdayName(date), date};
}

}  // namespace kv
