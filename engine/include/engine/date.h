#pragma once

// Civil dates of the Gregorian calendar and the rules the calendar needs: leap
// years, month lengths, the day of the week and the ISO 8601 week.
//
// A serial day number is the hub: day 1 is 1 January 1601, a Monday, so the
// weekday and the ISO week follow from it with one division each. For the
// years around the calendar's, a table of each year's 1 January, taken from the
// day numbers at compile time, spares them even that conversion.
//
//   engine::Date d{2023, 4, 5};
//   engine::day_number(d)        // 154227
//   engine::weekday_of_date(d)   // 4 (Sunday-first: Wednesday)
//   engine::iso_week(d)          // 14
//   engine::iso_week({2021, 1, 1})  // 53: it belongs to the last week of 2020
//
// None of these validate: a month outside 1 to 12 or a day beyond its month can
// come from a caller's date. They never read outside a table; what they return
// then is stated with each function. A day outside its month simply runs on
// into the next (or back into the previous) month: 31 April is 1 May.
//
// Two weekday numberings meet here and must not be mixed up: weekday_of_date is
// Sunday-first (1 Sunday .. 7 Saturday), the grid and the weekday names are
// Monday-first (1 Monday .. 7 Sunday); monday_first() converts.
//
// Everything is constexpr and defined below, so that the grid, which asks for a
// few dozen of these on every repaint, pays no call for them.

#include <array>
#include <cstdint>
#include <span>

#include "engine/digits.h"

namespace engine {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;

  friend constexpr bool operator==(const Date&, const Date&) = default;
  // 20230405 for 5 April 2023. Wraps (never overflows) for a year beyond int32 / 10000.
  constexpr std::int32_t yyyymmdd() const noexcept {
    return static_cast<std::int32_t>(std::int64_t{year} * 10000 + std::int64_t{month} * 100 + day);
  }
  static constexpr Date from_yyyymmdd(std::int32_t v) noexcept {
    return {v / 10000, v / 100 % 100, v % 100};
  }
};

// Years the weekday rule answers for; outside them the calendar paints nothing.
inline constexpr int kFirstYear = 1700;
inline constexpr int kLastYear = 2300;
inline constexpr int kOutOfRange = 9;  // the weekday of a date outside those years

constexpr bool is_leap_year(int year) noexcept;
constexpr int february_length(int year) noexcept;  // 28 or 29
// 28 to 31; 0 for a month outside 1 to 12.
constexpr int month_length(int year, int month) noexcept;

// Days from 31 December 1600: 1 January 1601 is 1, 5 April 2023 is 154227.
// A month outside 1 to 12 counts as 1; the day is taken as given (day 0 is the
// last day of the month before). Exact for every year of int; the result wraps
// modulo 2^32 only where it cannot be held (beyond about five million years).
constexpr std::int32_t day_number(Date d) noexcept;

// Sunday-first: 1 Sunday .. 7 Saturday; kOutOfRange when the year is before 1700
// or after 2300. A month outside 1 to 12 counts as 1. The year 2300, beyond the
// classic century table, gets its true weekday.
constexpr int weekday_of_date(Date d) noexcept;
// Sunday-first (1..7) to Monday-first (1 Monday .. 7 Sunday).
constexpr int monday_first(int sunday_first) noexcept {
  return sunday_first == 1 ? 7 : sunday_first - 1;
}

// ISO 8601 week, 1 to 53 (week 1 holds 4 January; weeks start on Monday), of
// any year. A month outside 1 to 12 counts as 1; a day beyond its month is the
// week of the day it runs on to. The neighbouring year is looked at only for
// dates that can belong to it (before 4 January, after 28 December).
constexpr int iso_week(Date d) noexcept;

// The eight characters DDMMYYYY of a date field such as FECHA-LINK; `chars`
// holds at least eight characters. Each part is a digit field of its own:
//
//   char fecha[8] = {'0','5','0','4','2','0','2','3'};
//   engine::DdMmYyyy f{fecha};
//   f.date()              // {2023, 4, 5}
//   f.month.store(13);    // "05132023": nothing checks the month
//   f.store({12023, 1, 9});  // "09012023": the year keeps its last four digits
struct DdMmYyyy {
  explicit DdMmYyyy(std::span<char> chars) noexcept
      : day(chars.data(), 2), month(chars.data() + 2, 2), year(chars.data() + 4, 4) {}
  DigitsRef day;
  DigitsRef month;
  DigitsRef year;

  Date date() const noexcept {
    return {static_cast<int>(year.value()), static_cast<int>(month.value()),
            static_cast<int>(day.value())};
  }
  void store(Date d) noexcept {
    day.store(d.day);
    month.store(d.month);
    year.store(d.year);
  }
};

// ---------------------------------------------------------------------------
// Implementation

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

constexpr int month_or_january(int month) noexcept {
  return month >= 1 && month <= 12 ? month : 1;
}

// Remainder of n / 7 in [0, 6], also for negative n.
constexpr int floor_mod7(std::int64_t n) noexcept {
  const int r = static_cast<int>(n % 7);  // [-6, 6]
  return r < 0 ? r + 7 : r;
}

// x % 7 for x in [0, 684], where 293 / 2^11 is close enough to 1/7 for the
// quotient to come out exact; cheaper than the general unsigned remainder.
inline constexpr unsigned kSmallMod7Limit = 684;
constexpr unsigned small_mod7(unsigned x) noexcept {
  return x - 7 * ((x * 293) >> 11);
}
static_assert([] {
  for (unsigned x = 0; x <= kSmallMod7Limit; ++x) {
    if (small_mod7(x) != x % 7) {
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

// The years the calendar shows, with a century to spare either way: for each,
// the weekday of 1 January (Monday 0 .. Sunday 6) in bits 0 to 2 and the leap
// year in bit 3. Taken from the day numbers at compile time, it leaves the
// weekday and the week of these years no day count to do, only a small
// remainder by 7.
inline constexpr int kTableFirst = 1600;
inline constexpr int kTableLast = 2400;
inline constexpr std::array<std::uint8_t, kTableLast - kTableFirst + 1> kYearTable = [] {
  std::array<std::uint8_t, kTableLast - kTableFirst + 1> t{};
  for (int y = kTableFirst; y <= kTableLast; ++y) {
    const int jan1 = floor_mod7(wide_day_number(y, 1, 1) - 1);  // day 1 is a Monday
    t[y - kTableFirst] = static_cast<std::uint8_t>(jan1 | (is_leap(y) ? 8 : 0));
  }
  return t;
}();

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
  return {static_cast<int>(year), month, day};  // wraps only beyond the years of int
}

}  // namespace detail

constexpr bool is_leap_year(int year) noexcept {
  return detail::is_leap(year);
}

constexpr int february_length(int year) noexcept {
  return is_leap_year(year) ? 29 : 28;
}

constexpr int month_length(int year, int month) noexcept {
  if (month < 1 || month > 12) {
    return 0;
  }
  return month == 2 ? february_length(year) : detail::kMonthLengths[month - 1];
}

constexpr std::int32_t day_number(Date d) noexcept {
  return static_cast<std::int32_t>(
      detail::wide_day_number(d.year, detail::month_or_january(d.month), d.day));
}

constexpr int weekday_of_date(Date d) noexcept {
  if (d.year < kFirstYear || d.year > kLastYear) {
    return kOutOfRange;
  }
  const int month = detail::month_or_january(d.month);
  if (d.day >= 0 && d.day <= 99) {  // every day a two-digit field can hold
    const unsigned info = detail::kYearTable[d.year - detail::kTableFirst];
    const int doy = detail::day_of_year(month, d.day, info & 8);  // [0, 434]
    // jan1 + doy - 1 is the Monday-first weekday (Monday 0); Sunday-first is one on.
    return static_cast<int>(detail::small_mod7((info & 7) + static_cast<unsigned>(doy))) + 1;
  }
  return detail::floor_mod7(detail::wide_day_number(d.year, month, d.day)) + 1;  // day 7: Sunday
}

constexpr int iso_week(Date d) noexcept {
  const int month = detail::month_or_january(d.month);
  if (d.year > detail::kTableFirst && d.year < detail::kTableLast && d.day >= 1 && d.day <= 31) {
    const unsigned info = detail::kYearTable[d.year - detail::kTableFirst];
    const bool leap = info & 8;
    const int doy = detail::day_of_year(month, d.day, leap);  // [1, 366]
    const int weekday = static_cast<int>(
        detail::small_mod7((info & 7) + static_cast<unsigned>(doy) - 1));  // Monday 0
    return detail::iso_week_of_day(d.year, leap, doy, weekday);
  }
  // Far years, and days outside 1..31 moved into their month first.
  const std::int64_t n = detail::wide_day_number(d.year, month, d.day);
  const Date c =
      d.day >= 1 && d.day <= 31 ? Date{d.year, month, d.day} : detail::civil_from_day_number(n);
  const bool leap = is_leap_year(c.year);
  return detail::iso_week_of_day(c.year, leap, detail::day_of_year(c.month, c.day, leap),
                                 detail::floor_mod7(n - 1));  // day 1 is a Monday
}

}  // namespace engine
