#include "engine/date.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "chrono_oracle.h"

namespace {

using engine::Date;
using engine_test::chrono_iso_week;
using engine_test::to_date;
using engine_test::to_sys;
namespace chr = std::chrono;

// The rules are usable where a constant is needed.
static_assert(engine::day_number({2023, 4, 5}) == 154227);
static_assert(engine::weekday_of_date({2023, 4, 5}) == 4);
static_assert(engine::iso_week({2021, 1, 1}) == 53);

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
    EXPECT_EQ(engine::february_length(c.year), c.february);
    EXPECT_EQ(engine::is_leap_year(c.year), c.february == 29);
    EXPECT_EQ(engine::month_length(c.year, 2), c.february);
  }
}

TEST(DateRules, MonthLengthsAndMonthsOutsideTheYear) {
  constexpr int kCommon[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(engine::month_length(2023, m), kCommon[m - 1]) << m;
  }
  for (int m : {0, 13, 14, -1, INT_MIN, INT_MAX}) {
    EXPECT_EQ(engine::month_length(2023, m), 0) << m;
  }
}

struct WeekdayCase {
  Date date;
  int weekday;  // Sunday-first, or 9
};
constexpr WeekdayCase kWeekdayTable[] = {
    {{2023, 4, 5}, 4},   // Wednesday
    {{2023, 1, 1}, 1},   // Sunday
    {{1900, 1, 1}, 2},   // Monday: 1900 is no leap year
    {{2000, 1, 1}, 7},   // Saturday
    {{2024, 2, 29}, 5},  // Thursday
    {{2200, 5, 1}, 5},   // the classic rule's sum is negative here
    {{1700, 1, 1}, 6},   // Friday, the first day answered
    {{2300, 1, 1}, 2},   // Monday: beyond the century table, still the true day
    {{2300, 12, 31}, 2}, {{1699, 12, 31}, 9},  {{2301, 1, 1}, 9},    {{1650, 6, 1}, 9},
    {{0, 0, 0}, 9},      {{INT_MIN, 1, 1}, 9}, {{INT_MAX, 1, 1}, 9},
};

TEST(DateRules, WeekdayTable) {
  for (const auto& c : kWeekdayTable) {
    SCOPED_TRACE(std::to_string(c.date.yyyymmdd()));
    EXPECT_EQ(engine::weekday_of_date(c.date), c.weekday);
  }
}

TEST(DateRules, MondayFirstConversion) {
  constexpr int kMondayFirst[8] = {0, 7, 1, 2, 3, 4, 5, 6};
  for (int v = 1; v <= 7; ++v) {
    EXPECT_EQ(engine::monday_first(v), kMondayFirst[v]) << v;
  }
}

// A month outside 1 to 12 counts as January; a day outside its month runs on.
TEST(DateRules, NonsenseDatesStayInsideTheTables) {
  for (int m : {0, 13, 99, -5, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(engine::weekday_of_date({2023, m, 5}), engine::weekday_of_date({2023, 1, 5}));
    EXPECT_EQ(engine::day_number({2023, m, 5}), engine::day_number({2023, 1, 5}));
    EXPECT_EQ(engine::iso_week({2023, m, 5}), engine::iso_week({2023, 1, 5}));
  }
  EXPECT_EQ(engine::weekday_of_date({2023, 4, 31}), engine::weekday_of_date({2023, 5, 1}));
  EXPECT_EQ(engine::weekday_of_date({2023, 2, 99}), engine::weekday_of_date({2023, 5, 10}));
  EXPECT_EQ(engine::weekday_of_date({2023, 3, 0}), engine::weekday_of_date({2023, 2, 28}));
  EXPECT_EQ(engine::day_number({2023, 4, 31}), engine::day_number({2023, 5, 1}));
  EXPECT_EQ(engine::day_number({2024, 3, 0}), engine::day_number({2024, 2, 29}));
}

struct DayNumberCase {
  Date date;
  std::int32_t n;
};
constexpr DayNumberCase kDayNumberTable[] = {
    {{1601, 1, 1}, 1}, {{1600, 12, 31}, 0},  {{2023, 4, 5}, 154227}, {{2023, 1, 4}, 154136},
    {{1601, 1, 0}, 0}, {{1600, 1, 1}, -365}, {{2001, 1, 1}, 146098},  // 400 years of 146097 days
                                                                      // after day 1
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
    EXPECT_EQ(engine::day_number({y + 400, 3, 1}) - engine::day_number({y, 3, 1}), 146097);
    EXPECT_EQ(engine::day_number({y + 1, 1, 1}) - engine::day_number({y, 12, 31}), 1);
  }
  const chr::sys_days origin = chr::sys_days{chr::year{1600} / 12 / 31};
  for (const Date d : {Date{-32000, 1, 1}, Date{1, 1, 1}, Date{9999, 12, 31}, Date{32000, 2, 29}}) {
    EXPECT_EQ(engine::day_number(d), (to_sys(d) - origin).count()) << d.yyyymmdd();
  }
}

struct WeekCase {
  Date date;
  int week;
};
constexpr WeekCase kIsoWeekTable[] = {
    {{2020, 12, 31}, 53},
    {{2021, 1, 1}, 53},
    {{2021, 1, 3}, 53},
    {{2021, 1, 4}, 1},
    {{2024, 12, 29}, 52},
    {{2024, 12, 30}, 1},
    {{2025, 1, 1}, 1},
    {{2026, 12, 31}, 53},
    {{2027, 1, 3}, 53},
    {{2023, 4, 5}, 14},
    {{1700, 1, 1}, 53},
    {{2023, 1, 1}, 52},
    {{2023, 1, 2}, 1},
    {{2015, 12, 31}, 53},
    {{2016, 1, 3}, 53},
    {{2008, 12, 29}, 1},
    {{2300, 12, 31}, 1},
    {{1699, 12, 31}, 53},
    // Days beyond their month are the week of the day they run on to.
    {{2020, 12, 32}, 53},   // 1 January 2021
    {{2020, 12, 40}, 1},    // 9 January 2021
    {{2021, 1, 0}, 53},     // 31 December 2020
    {{2021, 1, -400}, 48},  // 27 November 2019
    {{2021, 2, 31}, 9},     // 3 March 2021
};

TEST(DateRules, IsoWeekTable) {
  for (const auto& c : kIsoWeekTable) {
    SCOPED_TRACE(std::to_string(c.date.yyyymmdd()));
    EXPECT_EQ(engine::iso_week(c.date), c.week);
  }
}

TEST(DateRules, IsoWeekOfAnyDateIsAWeek) {
  for (const Date d : {Date{}, Date{INT_MIN, INT_MIN, INT_MIN}, Date{INT_MAX, INT_MAX, INT_MAX},
                       Date{INT_MIN, 1, 1}, Date{INT_MAX, 12, 31}, Date{9999, 99, 99}}) {
    const int w = engine::iso_week(d);
    EXPECT_GE(w, 1) << d.yyyymmdd();
    EXPECT_LE(w, 53) << d.yyyymmdd();
  }
}

TEST(DateRules, DdMmYyyyField) {
  char fecha[8] = {'0', '5', '0', '4', '2', '0', '2', '3'};
  engine::DdMmYyyy f{fecha};
  EXPECT_EQ(f.date(), (Date{2023, 4, 5}));
  f.store({2027, 12, 31});
  EXPECT_EQ(std::string(fecha, 8), "31122027");
  f.store({10000, 1, 9});  // the year keeps its last four digits
  EXPECT_EQ(std::string(fecha, 8), "09010000");
  EXPECT_TRUE(f.year.is_zero());
  const std::string blanks = "0101    ";
  std::copy(blanks.begin(), blanks.end(), fecha);
  EXPECT_TRUE(f.year.is_zero());
  EXPECT_EQ(f.date(), (Date{0, 1, 1}));
}

TEST(DateRules, YyyyMmDd) {
  EXPECT_EQ((Date{2023, 4, 5}).yyyymmdd(), 20230405);
  EXPECT_EQ(Date::from_yyyymmdd(20230405), (Date{2023, 4, 5}));
  EXPECT_EQ(Date::from_yyyymmdd(0), Date{});
}

// The classic rule of a month key and a century code, good for 1700 to 2299;
// the engine must agree with it wherever it applies.
int century_rule_weekday(Date d, bool leap) {
  constexpr int kMonthKeys[12] = {6, 2, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  constexpr int kCenturyCodes[6] = {5, 3, 1, 0, -2, -4};  // the 1700s .. the 2200s
  const int yy = d.year % 100;
  const int sum = yy + yy / 4 + kCenturyCodes[d.year / 100 - 17] - (leap && d.month < 3 ? 1 : 0) +
                  kMonthKeys[d.month - 1] + d.day;
  return (sum % 7 + 7) % 7 + 1;
}

// Every day of 1700 to 2299 (and on through 2300 for the weekday) against
// <chrono>: weekday, ISO week, the day number's steps and its round trip.
TEST(DateRules, EveryDayAgainstChrono) {
  const chr::sys_days first = chr::sys_days{chr::year{1700} / 1 / 1};
  const chr::sys_days last = chr::sys_days{chr::year{2300} / 12 / 31};
  const chr::sys_days origin = chr::sys_days{chr::year{1600} / 12 / 31};
  std::int32_t previous = engine::day_number({1699, 12, 31});
  int failures = 0;
  for (chr::sys_days s = first; s <= last && failures < 10; s += chr::days{1}) {
    const Date d = to_date(s);
    const int sunday_first = static_cast<int>(chr::weekday{s}.c_encoding()) + 1;
    const std::int32_t n = engine::day_number(d);
    bool ok = engine::weekday_of_date(d) == sunday_first &&
              engine::iso_week(d) == chrono_iso_week(s) && n == (s - origin).count() &&
              n == previous + 1 && engine::detail::civil_from_day_number(n) == d;
    if (d.year < 2300) {
      ok = ok && century_rule_weekday(d, chr::year{d.year}.is_leap()) == sunday_first;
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
      ASSERT_EQ(engine::iso_week(d), chrono_iso_week(s))
          << d.year << "-" << d.month << "-" << d.day;
      ASSERT_EQ(engine::day_number(d), (s - origin).count()) << d.year << "-" << d.month;
    }
  }
}

// A day beyond what two digits hold leaves the fast road of the weekday too.
TEST(DateRules, WeekdayOfDaysBeyondTwoDigits) {
  for (const int day : {-1000, -1, 100, 365, 1000, 100000}) {
    const chr::sys_days s = to_sys({2023, 3, 1}) + chr::days{day - 1};
    EXPECT_EQ(engine::weekday_of_date({2023, 3, day}),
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
        const chr::sys_days s = to_sys({y, m, 1}) + chr::days{day - 1};
        ASSERT_EQ(engine::iso_week({y, m, day}), chrono_iso_week(s)) << y << "-" << m << " " << day;
      }
    }
  }
}

}  // namespace
