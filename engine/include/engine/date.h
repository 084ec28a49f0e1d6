#pragma once

// Civil dates of the Gregorian calendar and the rules the calendar needs: leap
// years, month lengths, the day of the week and the ISO 8601 week.
//
// A serial day number is the hub: day 1 is 1 January 1601, a Monday, so the
// weekday and the ISO week follow from it with one division each.
//
//   engine::Date d{2023, 4, 5};
//   engine::day_number(d)        // 154227
//   engine::weekday_of_date(d)   // 4 (Sunday-first: Wednesday)
//   engine::iso_week(d)          // 14
//   engine::iso_week({2021, 1, 1})  // 53: it belongs to the last week of 2020
//
// None of these validate: a month outside 1 to 12 or a day beyond its month can
// come from a caller's date. They never read outside a table; what they return
// then is stated with each function.

#include <cstdint>
#include <string_view>

#include "engine/digits.h"

namespace engine {

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;

  friend constexpr bool operator==(const Date&, const Date&) = default;
  constexpr std::int32_t yyyymmdd() const noexcept { return year * 10000 + month * 100 + day; }
  static constexpr Date from_yyyymmdd(std::int32_t v) noexcept {
    return {v / 10000, v / 100 % 100, v % 100};
  }
};

// Years the weekday rule answers for; outside them the calendar paints nothing.
inline constexpr int kFirstYear = 1700;
inline constexpr int kLastYear = 2300;
inline constexpr int kOutOfRange = 9;  // the weekday of a date outside those years

bool is_leap_year(int year) noexcept;
int february_length(int year) noexcept;  // 28 or 29
// 28 to 31; 0 for a month outside 1 to 12.
int month_length(int year, int month) noexcept;

// Days from 31 December 1600: 1 January 1601 is 1, 5 April 2023 is 154227.
// A month outside 1 to 12 counts as 1; the day is taken as given.
std::int32_t day_number(Date d) noexcept;

// Sunday-first: 1 Sunday .. 7 Saturday; kOutOfRange when the year is before 1700
// or after 2300. A month outside 1 to 12 counts as 1.
int weekday_of_date(Date d) noexcept;
// Sunday-first (1..7) to Monday-first (1 Monday .. 7 Sunday).
constexpr int monday_first(int sunday_first) noexcept {
  return sunday_first == 1 ? 7 : sunday_first - 1;
}

// ISO 8601 week, 1 to 53 (week 1 holds 4 January; weeks start on Monday).
int iso_week(Date d) noexcept;

// The eight characters DDMMYYYY of a date field such as FECHA-LINK.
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

}  // namespace engine
