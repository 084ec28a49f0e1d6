#pragma once

// The six-week month view as data: for a month, its 6 x 7 day boxes (with the
// days of the previous and next month around it), the ISO week of each row, and
// which boxes hold a day of the month itself.
//
//   auto g = engine::month_grid(2023, 4, {2023, 4, 5});
//   g.painted                 // true
//   g.first_weekday           // 6: 1 April 2023 is a Saturday (Monday-first)
//   g.days[0][0].caption      // "27", grey: 27 March
//   g.days[0][5].caption      // " 1", black
//   g.days[0][6].colour       // red: a Sunday of the month
//   g.weeks[0]                // "13"
//   g.last_week               // 18: the week of the last box (7 May)
//
// The month always starts in row 1, in its weekday's column; the rest of row 1
// before it is the previous month (January's is December of the year before),
// everything after its last day the next month: at least five boxes of it. Each
// row is one ISO week. Only the shown month's days are coloured: the marked date
// blue even on a Sunday, other Sundays red; the other months' days stay grey.
//
// A pure function without allocation, cheap enough for every repaint.

#include <array>
#include <cstdint>

#include "engine/date.h"

namespace engine {

using Colour = std::uint32_t;                      // 0x00BBGGRR
inline constexpr Colour kDayColour = 0x000000;     // a day of the shown month
inline constexpr Colour kSundayColour = 0x0000FF;  // a Sunday of the shown month
inline constexpr Colour kMarkedColour = 0xB06D00;  // the marked date
inline constexpr Colour kOtherColour = 0x808080;   // previous and next month

// A caption of two characters: " 1", " 9", "10", "31"; weeks alike (" 1", "53").
using Caption = std::array<char, 2>;
// The last two digits of |n|, a leading zero shown as a blank: 7 " 7", 0 " 0",
// 107 " 7", -12 "12".
Caption two_char_caption(int n) noexcept;

struct GridBox {
  Caption caption{' ', '0'};
  Colour colour = kDayColour;
};

struct MonthGrid {
  // False when the year is outside 1700 to 2300 or the month outside 1 to 12:
  // there is nothing to paint and the boxes keep what they show.
  bool painted = false;
  int first_weekday = kOutOfRange;  // Monday-first weekday of the 1st, or 9
  std::array<std::array<GridBox, 7>, 6> days{};
  std::array<Caption, 6> weeks{};
  // The day of the shown month at each box, 0 where another month's day is.
  std::array<std::array<std::uint8_t, 7>, 6> grid_days{};
  int last_week = 0;  // ISO week of row 6, column 7
};

// The grid of `month` of `year`, with `marked` shown in kMarkedColour when it
// falls in that month.
MonthGrid month_grid(int year, int month, Date marked) noexcept;

}  // namespace engine
