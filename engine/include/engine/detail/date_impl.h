#pragma once

// How engine/date.h computes what it declares: its tables, laid out at
// compile time, and the bodies of its rules. Constexpr, so a header; read
// through engine/date.h, which includes it last.

#include "engine/date.h"

namespace engine {

namespace detail {

// Common-year lengths, January first.
inline constexpr std::array<std::int8_t, 12> kMonthLengths{31, 28, 31, 30, 31, 30,
                                                           31, 31, 30, 31, 30, 31};
// Days of the year before the 1st of each month, January first; [1] for a leap year.
inline constexpr std::array<std::array<std::int16_t, 12>, 2> kDaysBefore{{
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
}};

// Counting years from 1 March puts the leap day at the end of its year, so the
// days from 1 March to the 1st of a month are the same every year. January and
// February belong to the March-year before: 306 and 337.
inline constexpr std::array<std::int16_t, 12> kDaysFromMarch{306, 337, 0,   31,  61,  92,
                                                             122, 153, 184, 214, 245, 275};

constexpr int month_or_january(Month month) noexcept {
  return month.ok() ? static_cast<int>(month) : 1;
}

// Remainder of n / 7 in [0, 6], also for negative n.
constexpr int floor_mod7(std::int64_t n) noexcept {
  const int r = static_cast<int>(n % 7);  // [-6, 6]
  return r < 0 ? r + 7 : r;
}

// x / 7 and x % 7 for x in [0, 684], where 293 / 2^11 is close enough to 1/7
// for the quotient to come out exact; cheaper than the general unsigned division.
inline constexpr unsigned kSmallDiv7Limit = 684;
constexpr unsigned small_div7(unsigned x) noexcept {
  return (x * 293) >> 11;
}
constexpr unsigned small_mod7(unsigned x) noexcept {
  return x - 7 * small_div7(x);
}
static_assert([] {
  for (unsigned x = 0; x <= kSmallDiv7Limit; ++x) {
    if (small_div7(x) != x / 7 || small_mod7(x) != x % 7) {
      return false;
    }
  }
  return true;
}());

// Gregorian leap years, for any year of int and one beyond it either way. Of
// the multiples of 4, those of 25 are the centuries, and a century is a
// multiple of 400 exactly when it is one of 16: two bit tests and one division.
constexpr bool is_leap(std::int64_t year) noexcept {
  return (year & 3) == 0 && (year % 25 != 0 || (year & 15) == 0);
}

// Days from 1 March of year 0 to 1 March of March-year y >= 0: 365 a year and a
// leap day every 4th year, not every 100th, again every 400th. 1461 * y / 4 is
// 365 * y + y / 4 exactly, and y / 400 is (y / 100) / 4.
template <class U>
constexpr U days_to_march(U y) noexcept {
  const U c = y / 100;
  return 1461 * y / 4 - c + c / 4;
}

// Years are shifted by a whole number of 400-year cycles (146097 days each),
// so that every March-year of int is non-negative: 400 * 5368710 = 2147484000
// > 2^31. The shift changes neither leap years nor weekdays.
inline constexpr std::int64_t kCycleShift = 5368710;
inline constexpr std::int64_t kYearShift = 400 * kCycleShift;
// The count of 1 January 1601 (day 1) is kDayOne + 1.
inline constexpr std::int64_t kDayOne =
    static_cast<std::int64_t>(days_to_march<std::uint64_t>(1600 + kYearShift)) + 306;

// Day number of any year and a month in 1..12.
constexpr std::int64_t wide_day_number(int year, int month, int day) noexcept {
  const auto y = static_cast<std::uint64_t>(year - std::int64_t{month <= 2} +
                                            kYearShift);  // [351, 2^32 + 351]
  const auto days =
      days_to_march(y) + static_cast<std::uint64_t>(kDaysFromMarch[month - 1]);  // < 1.6e12
  return static_cast<std::int64_t>(days) - kDayOne + day;
}

// A year's kind: the weekday of its 1 January (Monday 0 .. Sunday 6), plus 7 in
// a leap year. Every year has one of these fourteen calendars.
inline constexpr int kYearKinds = 14;
constexpr int year_kind(std::int64_t year) noexcept {
  const int jan1 = floor_mod7(wide_day_number(static_cast<int>(year), 1, 1) - 1);  // day 1: Monday
  return jan1 + (is_leap(year) ? 7 : 0);
}

// The kind of each year the calendar shows, with a century to spare either way,
// taken from the day numbers at compile time: these years need no day count.
inline constexpr int kTableFirst = 1600;
inline constexpr int kTableLast = 2400;
inline constexpr std::array<std::uint8_t, kTableLast - kTableFirst + 1> kYearKind = [] {
  std::array<std::uint8_t, kTableLast - kTableFirst + 1> t{};
  for (int y = kTableFirst; y <= kTableLast; ++y) {
    t[y - kTableFirst] = static_cast<std::uint8_t>(year_kind(y));
  }
  return t;
}();
static_assert(static_cast<int>(kFirstYear) >= kTableFirst &&
              static_cast<int>(kLastYear) <= kTableLast);

// Counting a year's days from the Monday one week before its ISO week 1 starts
// (week 1 holds 4 January, so that Monday is 22 to 28 December), a day's count
// x names both its week, x / 7, and its weekday, x % 7 with Monday 0. Week 0 is
// the last week of the year before; week 53 is the next year's week 1 unless
// this year has 53 weeks.
//
// kWeekCount[kind][m - 1] is the count of day 0 of month m (the last day of the
// month before): 1 January counts jan1 + 7 when it is a Monday to Thursday, in
// week 1, and jan1 from Friday on, in week 0. [3, 344], so that x of a day 0 to
// 99 stays within small_div7.
inline constexpr std::array<std::array<std::uint16_t, 12>, kYearKinds> kWeekCount = [] {
  std::array<std::array<std::uint16_t, 12>, kYearKinds> t{};
  for (int kind = 0; kind < kYearKinds; ++kind) {
    const int jan1 = kind % 7;
    const int jan1_count = jan1 <= 3 ? jan1 + 7 : jan1;
    for (int m = 0; m < 12; ++m) {
      t[kind][m] = static_cast<std::uint16_t>(jan1_count - 1 + kDaysBefore[kind >= 7][m]);
    }
  }
  return t;
}();
static_assert(kWeekCount[3][0] == 9 && kWeekCount[7 + 3][11] == 344);
static_assert(kWeekCount[4][0] == 3 && 344 + 99 <= kSmallDiv7Limit);

// The weekday, Monday 1 .. Sunday 7, of every count a day 0 to 99 can have:
// one load instead of a remainder.
inline constexpr std::array<std::uint8_t, 344 + 99 + 1> kWeekdayOfCount = [] {
  std::array<std::uint8_t, 344 + 99 + 1> t{};
  for (unsigned x = 0; x < t.size(); ++x) {
    t[x] = static_cast<std::uint8_t>(x % 7 + 1);
  }
  return t;
}();

// A year has 53 weeks when its 28 December, always in its last week, is in week
// 53: for its December's count, 28 more reach 53 * 7.
constexpr unsigned weeks_in_year(unsigned kind) noexcept {
  return kWeekCount[kind][11] + 28 >= 53 * 7 ? 53 : 52;
}

// The ISO week of a year of the table and a day 1..31 of a month 1..12, days
// beyond a short month running on into the next.
constexpr int table_iso_week(int year, int month, int day) noexcept {
  const unsigned kind = kYearKind[year - kTableFirst];
  const unsigned week =
      small_div7(kWeekCount[kind][month - 1] + static_cast<unsigned>(day));  // [0, 53]
  if (week == 0) {  // 1 to 3 January in the last week of the year before
    return static_cast<int>(weeks_in_year(kYearKind[year - 1 - kTableFirst]));
  }
  if (week == 53 && weeks_in_year(kind) == 52) {  // 29 to 31 December in the next year's week 1
    return 1;
  }
  return static_cast<int>(week);
}

// Day of the year, 1 to 366 for a day 1 to 31 (29 to 31 of a short month run
// on into the next), 0 to 434 for a day 0 to 99.
constexpr int day_of_year(int month, int day, bool leap) noexcept {
  return kDaysBefore[leap][month - 1] + day;
}

// The ISO week of day `doy` (1..366) of `year`, a `weekday` (Monday 0 .. Sunday
// 6). A week belongs to the year of its Thursday and is numbered by that
// Thursday's day of the year: days 1 to 7 are in week 1, and so on.
constexpr int iso_week_of_day(int year, bool leap, int doy, int weekday) noexcept {
  int thursday = doy - weekday + 3;  // [-2, 369]
  if (thursday < 1) {
    thursday += 365 + is_leap(std::int64_t{year} - 1);  // late December of the year before
  } else if (thursday > 365 + leap) {
    thursday -= 365 + leap;  // early January of the year after: week 1
  }
  return (thursday - 1) / 7 + 1;  // [1, 53]
}

// Inverse of wide_day_number, for the rare dates whose day lies outside 1..31.
constexpr Date civil_from_day_number(std::int64_t n) noexcept {
  // Days from 1 March of the shifted year 0; negative only for a day below
  // about -1.3e5 in a year near the lower end of int.
  const std::int64_t z = n + kDayOne - 1;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;            // 400-year cycles
  const auto doe = static_cast<std::int32_t>(z - era * 146097);           // [0, 146096]
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365], from 1 March
  const int mp = (5 * doy + 2) / 153;                                     // [0, 11], March = 0
  const int day = doy - (153 * mp + 2) / 5 + 1;                           // [1, 31]
  const int month = mp < 10 ? mp + 3 : mp - 9;                            // [1, 12]
  const std::int64_t year = era * 400 + yoe - kYearShift + (month <= 2);
  // Wraps only beyond the years of int.
  return Date{Year{static_cast<int>(year)}, Month{month}, Day{day}};
}

}  // namespace detail

constexpr std::int32_t day_number(Date d) noexcept {
  return static_cast<std::int32_t>(detail::wide_day_number(
      static_cast<int>(d.year()), detail::month_or_january(d.month()), static_cast<int>(d.day())));
}

constexpr std::optional<Weekday> weekday_of_date(Date d) noexcept {
  const int year = static_cast<int>(d.year());
  // Unsigned, so that one comparison checks both ends and the table takes it as it is.
  constexpr int first = static_cast<int>(kFirstYear);
  const unsigned from_first = static_cast<unsigned>(year) - static_cast<unsigned>(first);
  if (from_first > static_cast<unsigned>(static_cast<int>(kLastYear) - first)) {
    return std::nullopt;
  }
  const int month = detail::month_or_january(d.month());
  const int day = static_cast<int>(d.day());
  if (static_cast<unsigned>(day) <= 99) {  // every day a two-digit field can hold
    const unsigned kind = detail::kYearKind[from_first + (first - detail::kTableFirst)];
    return Weekday{detail::kWeekdayOfCount[detail::kWeekCount[kind][month - 1] +
                                           static_cast<unsigned>(day)]};  // [3, 443]
  }
  return Weekday{detail::floor_mod7(detail::wide_day_number(year, month, day) - 1) +
                 1};  // day 1 is a Monday
}

constexpr IsoWeek iso_week(Date d) noexcept {
  const int year = static_cast<int>(d.year());
  const int month = detail::month_or_january(d.month());
  const int day = static_cast<int>(d.day());
  if (year > detail::kTableFirst && year <= detail::kTableLast && day >= 1 && day <= 31) {
    return IsoWeek{detail::table_iso_week(year, month, day)};
  }
  // Far years, and days outside 1..31 moved into their month first.
  const std::int64_t n = detail::wide_day_number(year, month, day);
  const Date c = day >= 1 && day <= 31 ? Date{d.year(), Month{month}, d.day()}
                                       : detail::civil_from_day_number(n);
  const bool leap = c.year().is_leap();
  return IsoWeek{detail::iso_week_of_day(
      static_cast<int>(c.year()), leap,
      detail::day_of_year(static_cast<int>(c.month()), static_cast<int>(c.day()), leap),
      detail::floor_mod7(n - 1))};  // day 1 is a Monday
}

}  // namespace engine
