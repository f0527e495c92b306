// Dates written as mm/dd/yy, from 1984 to 1999, and today's date for the heads of reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/sysdata.h"
#include "platform/clock.h"

namespace kv {

struct Date {
  int month = 0;
  int day = 0;
  int year = 0;  // 84 to 99
};

// The month may have one digit, and the separators may be anything.
std::optional<Date> ParseDate(std::string_view text);

// Counted from 1 for 1 January 1984; 0 for a text that is no date.
int DayNumber(std::string_view text);

// Empty for a text that is no date.
std::string WeekdayName(std::string_view text);

struct Today {
  std::string weekday;
  std::string date;
};

// The date stamped into the system record. After 1999 none is stamped, and it is the clock's.
Today TodayTexts(Sysdata& sysdata, const Clock& clock);

}  // namespace kv
