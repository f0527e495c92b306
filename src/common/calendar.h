// The calendar's tables, and dates and times as text.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace kv {

// From January; February has 28 days here.
inline constexpr std::array kDaysInMonth{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array kDaysBeforeMonth{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Days from 1 January 1984 to 1 January of the years 84 to 99.
inline constexpr int kFirstCalendarYear = 84;
inline constexpr std::array kDaysBeforeYear{0,    366,  731,  1096, 1461, 1827, 2192, 2557, 2922,
                                            3288, 3653, 4018, 4383, 4749, 5114, 5479, 32767};

inline constexpr auto kMonthNames =
    std::to_array<std::string_view>({"January", "February", "March", "April", "May", "June", "July", "August",
                                     "September", "October", "November", "December"});
inline constexpr auto kWeekdayNames = std::to_array<std::string_view>(
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});

// As "7/04/95".
std::string FormatDate(const DateTime& date);

// As "1:07 pm".
std::string FormatTime(int hour, int minute);
std::string TimeText(const Clock& clock);

}  // namespace kv
