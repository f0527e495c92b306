/*
 * Checks the conversion of pipe sizes between text and eighths of a unit, and of dates into day
 * numbers and weekday names. The last test runs a small program per case to see which date counts
 * as today, the clock's or the one stored in the system record, and whether the stored one
 * changes.
 */
#include "takeoff/date_man.h"
#include "takeoff/pipe_size.h"
#include "tests/support/rig.h"

namespace kv::test {
namespace {

// The number counts eighths: "1-1/2" is 8 + 4 = 12, and "99-7/8" is 792 + 7 = 799. Blanks around
// the parts and leading zeros are accepted, and a blank text is 0.
TEST(PipeSize, ReadsTypedSizes) {
  for (auto [text, eighths] :
       {std::pair{"1-1/2", 12}, {"3/4", 6}, {" 2 ", 16}, {"99-7/8", 799}, {"  ", 0}, {"007 -1/8", 57}})
    EXPECT_EQ(*StrToSize(text), eighths) << text;
}

// The fraction is judged before the whole part: "x-2/8" is refused for 2/8, which is not in lowest
// terms, and not for the x.
TEST(PipeSize, SaysWhatIsWrongWithOtherTexts) {
  for (auto [text, message] : {std::pair{"1-", "Dash without Slash."},
                               {"1/2-3", "Slash before dash."},
                               {"-1/2", "Dash with no preceeding whole number"},
                               {"x-2/8", "Illegal fraction part."},
                               {"100", "Whole part too large."},
                               {"123456789012-1/4", "Whole part too large."},
                               {"1.5", "Illegal whole part."},
                               {"+1", "Illegal whole part."},
                               {"1 2-1/2", "Illegal whole part."}})
    EXPECT_EQ(StrToSize(text).Message(), message) << text;
}

// Whole numbers stop at 99 while the fraction is kept: 807 is 100 and 7/8 and prints as "99-7/8".
TEST(PipeSize, PrintsInLineWithOtherSizes) {
  for (auto [size, text] : {std::pair{0, "     "},
                            {3, "   3/8"},
                            {12, " 1-1/2"},
                            {32, " 4    "},
                            {100, "12-1/2"},
                            {800, "99    "},
                            {807, "99-7/8"}})
    EXPECT_EQ(SizeToStr(size), text);
}

TEST(DateMan, NumbersAndNamesTheDaysOfItsYears) {
  // Day 1 is the first of 1984. For 2/29/88, the four years before give 366 + 3 * 365 = 1461, and
  // 31 + 29 more make 1521.
  for (auto [text, number, weekday] : {std::tuple{"01/01/84", 1, "Sunday"},
                                       {"2/29/88", 1521, "Monday"},
                                       {"03-01-88", 1522, "Tuesday"},
                                       {"3/15/90", 2266, "Thursday"},
                                       {"12/31/99", 5844, "Friday"}}) {
    EXPECT_EQ(DayNumber(text), number) << text;
    EXPECT_EQ(WeekdayName(text), weekday) << text;
  }
  // Besides impossible days, this covers years outside 84 to 99 and a day written with one digit.
  for (const char* text : {"2/29/89", "13/01/90", "4/31/90", "1/00/90", "1/15/83", "1/15/24", "1/5/90"})
    EXPECT_EQ(WeekdayName(text), "") << text;
}

TEST(DateMan, TodayIsTheStampedDateUntil1999AndThenTheClocks) {
  // In 1995 the clock's date is used and stored. With the clock at 1900 the stored date stands in,
  // or 01/03/84 when there is none. In 2024 the clock's date is shown but not stored.
  for (auto [year, stored, today] : {std::tuple{1995, "3/02/94", "Sunday 3/05/95"},
                                     {1900, "3/02/94", "Wednesday 3/02/94"},
                                     {1900, "", "Tuesday 01/03/84"},
                                     {2024, "3/02/94", "Tuesday 3/05/24"}}) {
    Rig rig;
    rig.clock.now.year = year;
    rig.disk.ChangeSys([date = stored](SysInfoRec& sys) { sys.Set(SysInfoRec::Cur_Date, date); });
    Today texts;
    rig.Run("", [&](Services& s) { texts = TodayTexts(s.sysdata, s.machine.clock); });
    EXPECT_EQ(texts.weekday + ' ' + texts.date, today);
    EXPECT_EQ(rig.disk.Sys().Get(SysInfoRec::Cur_Date), year == 1995 ? "3/05/95" : stored);
  }
}

}  // namespace
}  // namespace kv::test
