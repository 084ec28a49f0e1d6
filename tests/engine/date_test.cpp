#include "engine/date.h"

#include <gtest/gtest.h>

#include <climits>
#include <concepts>
#include <string>
#include <type_traits>

#include "chrono_oracle.h"

namespace {

using engine::Date;
using engine::Day;
using engine::Month;
using engine::Weekday;
using engine::Year;
using engine::YearMonth;
using engine_test::chrono_iso_week;
using engine_test::to_date;
using engine_test::to_sys;
using engine_test::ymd;
namespace chr = std::chrono;

constexpr YearMonth ym(int y, int m) {
  return YearMonth{Year{y}, Month{m}};
}

// The weekday rule's Sunday-first count, 9 for none: the numbers of the tables below.
constexpr int sunday_first_or_9(std::optional<Weekday> w) {
  return w ? w->sunday_first() : 9;
}

int week_of(Date d) {
  return static_cast<int>(engine::iso_week(d));
}

// The rules are usable where a constant is needed.
static_assert(engine::day_number(ymd(2023, 4, 5)) == 154227);
static_assert(sunday_first_or_9(engine::weekday_of_date(ymd(2023, 4, 5))) == 4);
static_assert(static_cast<int>(engine::iso_week(ymd(2021, 1, 1))) == 53);

// Nonsense does not compile: no sum of two days or dates, no mixing of parts,
// no int taken or given without saying so, no order of weekdays.
template <class A, class B>
concept Addable = requires(A a, B b) {
  a + b;
};
static_assert(!Addable<Day, Day> && !Addable<Date, Date> && !Addable<Year, Year>);
static_assert(!Addable<Day, int> && !Addable<Month, int>);
static_assert(!std::equality_comparable_with<Day, Month>);
static_assert(!std::equality_comparable_with<Year, int>);
static_assert(!std::is_convertible_v<int, Day> && !std::is_convertible_v<Day, int>);
static_assert(!std::is_convertible_v<int, Weekday> && !std::is_convertible_v<int, Year>);
static_assert(!std::totally_ordered<Weekday>);
static_assert(std::totally_ordered<Year> && std::totally_ordered<Day>);

TEST(ValueTypes, OkMeansAValueOfItsKind) {
  struct Case {
    int n;
    bool year, month, day, weekday, week;
  };
  constexpr Case kCases[] = {
      {0, false, false, false, false, false},   {1, true, true, true, true, true},
      {7, true, true, true, true, true},        {8, true, true, true, false, true},
      {12, true, true, true, false, true},      {13, true, false, true, false, true},
      {31, true, false, true, false, true},     {32, true, false, false, false, true},
      {53, true, false, false, false, true},    {54, true, false, false, false, false},
      {9999, true, false, false, false, false}, {10000, false, false, false, false, false},
      {-1, false, false, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(Year{c.n}.ok(), c.year);
    EXPECT_EQ(Month{c.n}.ok(), c.month);
    EXPECT_EQ(Day{c.n}.ok(), c.day);
    EXPECT_EQ(Weekday{c.n}.ok(), c.weekday);
    EXPECT_EQ(engine::IsoWeek{c.n}.ok(), c.week);
  }
}

TEST(ValueTypes, ADateIsOkWithinItsMonth) {
  EXPECT_TRUE(ymd(2024, 2, 29).ok());
  EXPECT_FALSE(ymd(2023, 2, 29).ok());
  EXPECT_FALSE(ymd(2023, 4, 31).ok());
  EXPECT_TRUE(ymd(9999, 12, 31).ok());
  EXPECT_FALSE(ymd(2023, 13, 1).ok());
  EXPECT_FALSE(ymd(2023, 4, 0).ok());
  EXPECT_FALSE(ymd(0, 4, 5).ok());
  EXPECT_FALSE(Date{}.ok());
}

TEST(ValueTypes, NextAndPreviousMonthCrossYearEnds) {
  struct Case {
    YearMonth month, next, previous;
  };
  const Case kCases[] = {
      {ym(2023, 4), ym(2023, 5), ym(2023, 3)},
      {ym(2023, 12), ym(2024, 1), ym(2023, 11)},
      {ym(2023, 1), ym(2023, 2), ym(2022, 12)},
      {ym(0, 1), ym(0, 2), ym(-1, 12)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.month.month()));
    EXPECT_EQ(c.month.next(), c.next);
    EXPECT_EQ(c.month.previous(), c.previous);
  }
}

// Monday-first and Sunday-first name the same day.
TEST(ValueTypes, WeekdayNumberings) {
  for (int monday_first = 1; monday_first <= 7; ++monday_first) {
    SCOPED_TRACE(monday_first);
    const Weekday w{monday_first};
    EXPECT_EQ(w.monday_first(), monday_first);
    EXPECT_EQ(w.sunday_first(), monday_first % 7 + 1);
    EXPECT_EQ(Weekday::from_sunday_first(w.sunday_first()), w);
  }
}

struct YearCase {
  int year;
  int february;
};
constexpr YearCase kFebruaryTable[] = {
    {1900, 28}, {2000, 29}, {2023, 28}, {2024, 29}, {2100, 28}, {1600, 29},
    {1700, 28}, {2400, 29}, {0, 29},    {-4, 29},   {-100, 28}, {-1, 28},
};

TEST(DateRules, FebruaryFollowsTheGregorianLeapRule) {
  for (const auto& c : kFebruaryTable) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(engine::february_length(Year{c.year}), c.february);
    EXPECT_EQ(Year{c.year}.is_leap(), c.february == 29);
    EXPECT_EQ(engine::month_length(ym(c.year, 2)), c.february);
  }
}

TEST(DateRules, MonthLengthsAndMonthsOutsideTheYear) {
  constexpr int kCommon[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(engine::month_length(ym(2023, m)), kCommon[m - 1]) << m;
  }
  for (int m : {0, 13, 14, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(engine::month_length(ym(2023, m)), 0) << m;
  }
}

struct WeekdayCase {
  Date date;
  int weekday;  // Sunday-first, or 9
};
constexpr WeekdayCase kWeekdayTable[] = {
    {ymd(2023, 4, 5), 4},   // Wednesday
    {ymd(2023, 1, 1), 1},   // Sunday
    {ymd(1900, 1, 1), 2},   // Monday: 1900 is no leap year
    {ymd(2000, 1, 1), 7},   // Saturday
    {ymd(2024, 2, 29), 5},  // Thursday
    {ymd(2200, 5, 1), 5},   // the classic rule's sum is negative here
    {ymd(1700, 1, 1), 6},   // Friday, the first day answered
    {ymd(2300, 1, 1), 2},   // Monday: beyond the century table, still the true day
    {ymd(2300, 12, 31), 2}, {ymd(1699, 12, 31), 9},  {ymd(2301, 1, 1), 9},    {ymd(1650, 6, 1), 9},
    {ymd(0, 0, 0), 9},      {ymd(INT_MIN, 1, 1), 9}, {ymd(INT_MAX, 1, 1), 9},
};

TEST(DateRules, WeekdayTable) {
  for (const auto& c : kWeekdayTable) {
    SCOPED_TRACE(std::to_string(c.date.yyyymmdd()));
    EXPECT_EQ(sunday_first_or_9(engine::weekday_of_date(c.date)), c.weekday);
  }
}

TEST(DateRules, MondayFirstConversion) {
  constexpr int kMondayFirst[8] = {0, 7, 1, 2, 3, 4, 5, 6};
  for (int v = 1; v <= 7; ++v) {
    EXPECT_EQ(Weekday::from_sunday_first(v).monday_first(), kMondayFirst[v]) << v;
  }
}

// A month outside 1 to 12 counts as January; a day outside its month runs on.
TEST(DateRules, NonsenseDatesStayInsideTheTables) {
  for (int m : {0, 13, 99, -5, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(engine::weekday_of_date(ymd(2023, m, 5)), engine::weekday_of_date(ymd(2023, 1, 5)));
    EXPECT_EQ(engine::day_number(ymd(2023, m, 5)), engine::day_number(ymd(2023, 1, 5)));
    EXPECT_EQ(week_of(ymd(2023, m, 5)), week_of(ymd(2023, 1, 5)));
  }
  EXPECT_EQ(engine::weekday_of_date(ymd(2023, 4, 31)), engine::weekday_of_date(ymd(2023, 5, 1)));
  EXPECT_EQ(engine::weekday_of_date(ymd(2023, 2, 99)), engine::weekday_of_date(ymd(2023, 5, 10)));
  EXPECT_EQ(engine::weekday_of_date(ymd(2023, 3, 0)), engine::weekday_of_date(ymd(2023, 2, 28)));
  EXPECT_EQ(engine::day_number(ymd(2023, 4, 31)), engine::day_number(ymd(2023, 5, 1)));
  EXPECT_EQ(engine::day_number(ymd(2024, 3, 0)), engine::day_number(ymd(2024, 2, 29)));
}

struct DayNumberCase {
  Date date;
  std::int32_t n;
};
constexpr DayNumberCase kDayNumberTable[] = {
    {ymd(1601, 1, 1), 1},      {ymd(1600, 12, 31), 0}, {ymd(2023, 4, 5), 154227},
    {ymd(2023, 1, 4), 154136}, {ymd(1601, 1, 0), 0},   {ymd(1600, 1, 1), -365},
    {ymd(2001, 1, 1), 146098},  // 400 years of 146097 days after day 1
};

TEST(DateRules, DayNumberTable) {
  for (const auto& c : kDayNumberTable) {
    SCOPED_TRACE(std::to_string(c.date.yyyymmdd()));
    EXPECT_EQ(engine::day_number(c.date), c.n);
  }
}

// Far years stay exact while the count fits, and the cycle holds for negative ones.
TEST(DateRules, DayNumberFarFromToday) {
  for (int y : {-4000000, -1000, -1, 0, 1, 9999, 4000000}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(engine::day_number(ymd(y + 400, 3, 1)) - engine::day_number(ymd(y, 3, 1)), 146097);
    EXPECT_EQ(engine::day_number(ymd(y + 1, 1, 1)) - engine::day_number(ymd(y, 12, 31)), 1);
  }
  const chr::sys_days origin = chr::sys_days{chr::year{1600} / 12 / 31};
  for (const Date d : {ymd(-32000, 1, 1), ymd(1, 1, 1), ymd(9999, 12, 31), ymd(32000, 2, 29)}) {
    EXPECT_EQ(engine::day_number(d), (to_sys(d) - origin).count()) << d.yyyymmdd();
  }
}

struct WeekCase {
  Date date;
  int week;
};
constexpr WeekCase kIsoWeekTable[] = {
    {ymd(2020, 12, 31), 53},
    {ymd(2021, 1, 1), 53},
    {ymd(2021, 1, 3), 53},
    {ymd(2021, 1, 4), 1},
    {ymd(2024, 12, 29), 52},
    {ymd(2024, 12, 30), 1},
    {ymd(2025, 1, 1), 1},
    {ymd(2026, 12, 31), 53},
    {ymd(2027, 1, 3), 53},
    {ymd(2023, 4, 5), 14},
    {ymd(1700, 1, 1), 53},
    {ymd(2023, 1, 1), 52},
    {ymd(2023, 1, 2), 1},
    {ymd(2015, 12, 31), 53},
    {ymd(2016, 1, 3), 53},
    {ymd(2008, 12, 29), 1},
    {ymd(2300, 12, 31), 1},
    {ymd(1699, 12, 31), 53},
    // Days beyond their month are the week of the day they run on to.
    {ymd(2020, 12, 32), 53},   // 1 January 2021
    {ymd(2020, 12, 40), 1},    // 9 January 2021
    {ymd(2021, 1, 0), 53},     // 31 December 2020
    {ymd(2021, 1, -400), 48},  // 27 November 2019
    {ymd(2021, 2, 31), 9},     // 3 March 2021
};

TEST(DateRules, IsoWeekTable) {
  for (const auto& c : kIsoWeekTable) {
    SCOPED_TRACE(std::to_string(c.date.yyyymmdd()));
    EXPECT_EQ(week_of(c.date), c.week);
  }
}

TEST(DateRules, IsoWeekOfAnyDateIsAWeek) {
  for (const Date d : {Date{}, ymd(INT_MIN, INT_MIN, INT_MIN), ymd(INT_MAX, INT_MAX, INT_MAX),
                       ymd(INT_MIN, 1, 1), ymd(INT_MAX, 12, 31), ymd(9999, 99, 99)}) {
    const int w = week_of(d);
    EXPECT_GE(w, 1) << d.yyyymmdd();
    EXPECT_LE(w, 53) << d.yyyymmdd();
  }
}

TEST(DateRules, YyyyMmDd) {
  EXPECT_EQ(ymd(2023, 4, 5).yyyymmdd(), 20230405);
  EXPECT_EQ(Date::from_yyyymmdd(20230405), ymd(2023, 4, 5));
  EXPECT_EQ(Date::from_yyyymmdd(0), Date{});
}

// The classic rule of a month key and a century code, good for 1700 to 2299;
// the engine must agree with it wherever it applies.
int century_rule_weekday(Date d, bool leap) {
  constexpr int kMonthKeys[12] = {6, 2, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  constexpr int kCenturyCodes[6] = {5, 3, 1, 0, -2, -4};  // the 1700s .. the 2200s
  const int year = static_cast<int>(d.year());
  const int month = static_cast<int>(d.month());
  const int yy = year % 100;
  const int sum = yy + yy / 4 + kCenturyCodes[year / 100 - 17] - (leap && month < 3 ? 1 : 0) +
                  kMonthKeys[month - 1] + static_cast<int>(d.day());
  return (sum % 7 + 7) % 7 + 1;
}

// Every day of 1700 to 2299 (and on through 2300 for the weekday) against
// <chrono>: weekday, ISO week, the day number's steps and its round trip.
TEST(DateRules, EveryDayAgainstChrono) {
  const chr::sys_days first = chr::sys_days{chr::year{1700} / 1 / 1};
  const chr::sys_days last = chr::sys_days{chr::year{2300} / 12 / 31};
  const chr::sys_days origin = chr::sys_days{chr::year{1600} / 12 / 31};
  std::int32_t previous = engine::day_number(ymd(1699, 12, 31));
  int failures = 0;
  for (chr::sys_days s = first; s <= last && failures < 10; s += chr::days{1}) {
    const Date d = to_date(s);
    const int sunday_first = static_cast<int>(chr::weekday{s}.c_encoding()) + 1;
    const std::int32_t n = engine::day_number(d);
    bool ok = sunday_first_or_9(engine::weekday_of_date(d)) == sunday_first &&
              week_of(d) == chrono_iso_week(s) && n == (s - origin).count() && n == previous + 1 &&
              engine::detail::civil_from_day_number(n) == d;
    if (d.year() < Year{2300}) {
      ok = ok &&
           century_rule_weekday(d, chr::year{static_cast<int>(d.year())}.is_leap()) == sunday_first;
    }
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "date " << d.yyyymmdd();
    }
    previous = n;
  }
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(previous, (last - origin).count());  // the walk reached its end
}

// Beyond the years around the calendar's, the rules take the general road; they
// must still give the true weekday and week, up to the ends of <chrono>'s years.
TEST(DateRules, FarYearsAgainstChrono) {
  const chr::sys_days origin = chr::sys_days{chr::year{1600} / 12 / 31};
  for (const int from : {-32767, -401, 1590, 2290, 2390, 9990, 32750}) {
    const chr::sys_days first = chr::sys_days{chr::year{from} / 1 / 1};
    const chr::sys_days last = chr::sys_days{chr::year{from + 16} / 12 / 31};
    for (chr::sys_days s = first; s <= last; s += chr::days{1}) {
      const Date d = to_date(s);
      ASSERT_EQ(week_of(d), chrono_iso_week(s)) << d.yyyymmdd();
      ASSERT_EQ(engine::day_number(d), (s - origin).count()) << d.yyyymmdd();
    }
  }
}

// Every field a date of years 1 to 9999 can hold, against <chrono>: days 1 to
// 31 of every month (those past a short month's end run on into the next),
// and around the years of the tables every day 0 to 99 a two-digit field can
// hold. The weekday answers only for 1700 to 2300.
TEST(DateRules, EveryDateFieldOfYearsOneTo9999AgainstChrono) {
  int failures = 0;
  for (int y = 1; y <= 9999; ++y) {
    const bool table_year = y >= 1600 && y <= 2400;
    const bool weekday_year = y >= 1700 && y <= 2300;
    for (int m = 1; m <= 12; ++m) {
      const chr::sys_days first = to_sys(ymd(y, m, 1));
      for (int day = table_year ? 0 : 1; day <= (table_year ? 99 : 31); ++day) {
        const chr::sys_days s = first + chr::days{day - 1};
        const Date d = ymd(y, m, day);
        const int weekday = weekday_year ? static_cast<int>(chr::weekday{s}.c_encoding()) + 1 : 9;
        if ((week_of(d) != chrono_iso_week(s) ||
             sunday_first_or_9(engine::weekday_of_date(d)) != weekday) &&
            ++failures <= 10) {
          ADD_FAILURE() << y << "-" << m << " day " << day << ": week " << week_of(d)
                        << ", weekday " << sunday_first_or_9(engine::weekday_of_date(d));
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// A day beyond what two digits hold leaves the fast road of the weekday too.
TEST(DateRules, WeekdayOfDaysBeyondTwoDigits) {
  for (const int day : {-1000, -1, 100, 365, 1000, 100000}) {
    const chr::sys_days s = to_sys(ymd(2023, 3, 1)) + chr::days{day - 1};
    EXPECT_EQ(sunday_first_or_9(engine::weekday_of_date(ymd(2023, 3, day))),
              static_cast<int>(chr::weekday{s}.c_encoding()) + 1)
        << day;
  }
}

// Days outside 1..31 take the slow road through the day number; they must land
// on the week of the date they name.
TEST(DateRules, IsoWeekOfDaysOutsideTheMonth) {
  for (int y : {1999, 2020, 2021, 2300}) {
    for (int m = 1; m <= 12; ++m) {
      for (int day = -800; day <= 800; day += 7) {
        const chr::sys_days s = to_sys(ymd(y, m, 1)) + chr::days{day - 1};
        ASSERT_EQ(week_of(ymd(y, m, day)), chrono_iso_week(s)) << y << "-" << m << " " << day;
      }
    }
  }
}

}  // namespace
