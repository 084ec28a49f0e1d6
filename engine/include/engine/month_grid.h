#pragma once

// The six-week month view as data: for a month, its 6 x 7 day boxes (with the
// days of the previous and next month around it) and the ISO week of each row.
// Each box says what it is, not how it looks: a day of the month, a Sunday of
// it, the marked day, or a day of a neighbouring month; the dialog gives each
// kind its colours.
//
//   auto g = engine::month_grid(April 2023, 5 April 2023);
//   g->first_weekday          // Saturday: the 1st's column is the sixth
//   g->days[0][0]             // {kOtherMonth, 27}: 27 March
//   g->days[0][5]             // {kDay, 1}
//   g->days[0][6]             // {kSunday, 2}
//   g->days[1][2]             // {kMarked, 5}
//   g->weeks[0]               // 13
//   g->last_week()            // 18: the week of the last box (7 May)
//
// The month always starts in row 1, in its weekday's column; the rest of row 1
// before it is the previous month (January's is December of the year before),
// everything after its last day the next month: at least five boxes of it. Each
// row is one ISO week. The marked day is kMarked even on a Sunday, and only in
// its own month: in a neighbouring month's box it is a day like the others.
//
// A pure constexpr function without allocation: the boxes come from rows laid
// out at compile time, so that a repaint costs a few copies.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/date.h"

namespace engine {

enum class BoxKind : std::uint8_t {
  kDay,         // a day of the month shown
  kSunday,      // a Sunday of the month shown
  kMarked,      // the marked date, in the month shown
  kOtherMonth,  // a day of the month before or after
};

// Two bytes, so that a whole grid is written in a few stores.
struct GridBox {
  BoxKind kind = BoxKind::kOtherMonth;
  std::uint8_t number = 0;  // the day, 1 to 31, of whichever month the box shows

  constexpr Day day() const noexcept { return Day{number}; }
  friend constexpr bool operator==(GridBox, GridBox) noexcept = default;
};

inline constexpr int kGridRows = 6;
inline constexpr int kGridColumns = 7;  // Monday first

struct MonthGrid {
  YearMonth month;        // the month laid out
  Weekday first_weekday;  // of its 1st: the 1st's column in row 1
  std::array<std::array<GridBox, kGridColumns>, kGridRows> days{};
  std::array<IsoWeek, kGridRows> weeks{};

  // The ISO week of the last row, which ends on the last box.
  constexpr IsoWeek last_week() const noexcept { return weeks[kGridRows - 1]; }
  // The day of the month laid out at row r, column c (0-based), or none where
  // the box shows another month's day or (r, c) is outside the grid.
  constexpr std::optional<Day> day_of_month(int r, int c) const noexcept {
    if (r < 0 || r >= kGridRows || c < 0 || c >= kGridColumns) {
      return std::nullopt;
    }
    const GridBox& box = days[r][c];
    if (box.kind == BoxKind::kOtherMonth) {
      return std::nullopt;
    }
    return box.day();
  }
  // The date box (r, c) shows, of whichever month: the boxes before the 1st
  // are the previous month's, those after the last day the next month's.
  constexpr Date date_of(int r, int c) const noexcept {
    const GridBox& box = days[r][c];
    if (box.kind != BoxKind::kOtherMonth) {
      return Date{month.year(), month.month(), box.day()};
    }
    const YearMonth other = r == 0 ? month.previous() : month.next();
    return Date{other.year(), other.month(), box.day()};
  }
};

// The grid of `month`, with `marked` as kMarked when it falls in that month;
// none when the year is outside 1700 to 2300 or the month outside 1 to 12.
constexpr std::optional<MonthGrid> month_grid(YearMonth month, Date marked) noexcept;

// A caption of two characters: " 1", " 9", "10", "31"; weeks alike (" 1", "53").
using Caption = std::array<char, 2>;
// The last two digits of |n|, a leading zero shown as a blank: 7 " 7", 0 " 0",
// 107 " 7", -12 "12".
Caption two_char_caption(int n) noexcept;

}  // namespace engine

// How the rules above are computed; constexpr, so in a header of its own.
#include "engine/detail/month_grid_impl.h"
