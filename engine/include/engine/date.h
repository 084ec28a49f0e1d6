#pragma once

// The rules the calendar needs on civil dates of the Gregorian calendar: the
// day number, the day of the week and the ISO 8601 week. Leap years and month
// lengths come with the value types.
//
// Value types
//
// Year, Month, Day, Weekday, IsoWeek, YearMonth and Date live in
// <vismarc/date.h>, the part of the engine that callers of the dialogs see.
//
// Rules
//
// A serial day number is the hub: day 1 is 1 January 1601, a Monday, so the
// weekday and the ISO week follow from it with one division each. The years
// around the calendar's skip even that conversion: each year's kind (the
// weekday of its 1 January, and whether it is leap) is taken from the day
// numbers at compile time, and a day's count from the Monday before its year's
// week 1, read from a table by kind and month, gives both its weekday and its
// week.
//
//   engine::day_number(d)           // 154227
//   engine::weekday_of_date(d)      // Wednesday: monday_first() 3, sunday_first() 4
//   engine::iso_week(d)             // 14
//   engine::iso_week(2021-01-01)    // 53: it belongs to the last week of 2020
//
// None of the rules validate: a month outside 1 to 12 or a day beyond its month
// can come from a caller's date. They never read outside a table; what they
// return then is stated with each function. A day outside its month simply runs
// on into the next (or back into the previous) month: 31 April is 1 May.
//
// Two weekday numberings meet here: the classic weekday rule counts Sunday
// first (1 Sunday .. 7 Saturday), the grid, DIA-SEM-LINK and the weekday names
// Monday first (1 Monday .. 7 Sunday). A Weekday is one day whichever way it is
// counted; each numbering is an explicit conversion of its own.
//
// Everything is constexpr, defined in engine/detail/date_impl.h, so that the
// grid, which asks for a few dozen of these on every repaint, pays no call for
// them.

#include <array>
#include <cstdint>
#include <optional>

#include "vismarc/date.h"

namespace engine {

// Years the weekday rule answers for; outside them the calendar paints nothing.
inline constexpr Year kFirstYear{1700};
inline constexpr Year kLastYear{2300};
constexpr bool weekday_rule_covers(Year y) noexcept {
  return y >= kFirstYear && y <= kLastYear;
}

// Days from 31 December 1600: 1 January 1601 is 1, 5 April 2023 is 154227.
// A month outside 1 to 12 counts as 1; the day is taken as given (day 0 is the
// last day of the month before). Exact for every year of int; the result wraps
// modulo 2^32 only where it cannot be held (beyond about five million years).
constexpr std::int32_t day_number(Date d) noexcept;

// The day of the week; none when the year is before 1700 or after 2300. A month
// outside 1 to 12 counts as 1. The year 2300, beyond the classic century table,
// gets its true weekday.
constexpr std::optional<Weekday> weekday_of_date(Date d) noexcept;

// ISO 8601 week, 1 to 53 (week 1 holds 4 January; weeks start on Monday), of
// any year. A month outside 1 to 12 counts as 1; a day beyond its month is the
// week of the day it runs on to. The neighbouring year is looked at only for
// dates that can belong to it (before 4 January, after 28 December).
constexpr IsoWeek iso_week(Date d) noexcept;

}  // namespace engine

// How the rules above are computed; constexpr, so in a header of its own.
#include "engine/detail/date_impl.h"
