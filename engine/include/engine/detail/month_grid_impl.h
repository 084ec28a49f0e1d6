#pragma once

// How engine/month_grid.h computes what it declares: the rows laid out at
// compile time and the body of month_grid(). Constexpr, so a header; read
// through engine/month_grid.h, which includes it last.

#include "engine/month_grid.h"

namespace engine {

namespace detail {

using GridRow = std::array<GridBox, kGridColumns>;

// The boxes of a month of `length` days after one of `previous_length`, its
// 1st `before` boxes into row 1, nothing marked: the plain walk through the 42
// boxes, for the tables below.
constexpr std::array<GridRow, kGridRows> lay_out(int before, int length,
                                                 int previous_length) noexcept {
  std::array<GridRow, kGridRows> rows{};
  for (int i = 0; i < kGridRows * kGridColumns; ++i) {
    const int day = i - before + 1;  // of the month shown: < 1 before it, > length after it
    GridBox& box = rows[i / kGridColumns][i % kGridColumns];
    if (day < 1) {
      box = {BoxKind::kOtherMonth, static_cast<std::uint8_t>(previous_length + day)};
    } else if (day > length) {
      box = {BoxKind::kOtherMonth, static_cast<std::uint8_t>(day - length)};
    } else {
      const bool sunday = i % kGridColumns == kGridColumns - 1;
      box = {sunday ? BoxKind::kSunday : BoxKind::kDay, static_cast<std::uint8_t>(day)};
    }
  }
  return rows;
}

// Row 1 holds at most seven days of the month shown, which every month has, so
// it depends only on where the 1st falls and on the previous month's length;
// rows 2 to 6 only on where the 1st falls and on the month's own length. Both
// are laid out for every case, [before][length - 28]: whole grids with row 1
// for a previous month of 31 days, and row 1 for each previous month; 2.7 KB.
inline constexpr int kShortestMonth = 28;
inline constexpr auto kGrids = [] {
  std::array<std::array<std::array<GridRow, kGridRows>, 4>, kGridColumns> t{};
  for (int before = 0; before < kGridColumns; ++before) {
    for (int length = kShortestMonth; length <= 31; ++length) {
      t[before][length - kShortestMonth] = lay_out(before, length, 31);
    }
  }
  return t;
}();
inline constexpr auto kFirstRows = [] {
  std::array<std::array<GridRow, 4>, kGridColumns> t{};
  for (int before = 0; before < kGridColumns; ++before) {
    for (int previous = kShortestMonth; previous <= 31; ++previous) {
      t[before][previous - kShortestMonth] = lay_out(before, 31, previous)[0];
    }
  }
  return t;
}();

// What the grid of a month takes from the calendar, the same in every year of
// a kind (date.h), so taken once per kind and month at compile time.
struct MonthShape {
  std::uint8_t before;           // boxes of row 1 before the 1st: its weekday, Monday 0
  std::uint8_t length;           // [28, 31]
  std::uint8_t previous_length;  // of the month before, December for January
  std::uint8_t week;             // of row 1; 0 for the last week of the year before
  std::uint8_t weeks;            // in the year of row 1's week, unless `week` is 0
};

inline constexpr std::array<std::array<MonthShape, 12>, kYearKinds> kMonthShapes = [] {
  std::array<std::array<MonthShape, 12>, kYearKinds> t{};
  for (int kind = 0; kind < kYearKinds; ++kind) {
    for (int m = 0; m < 12; ++m) {
      const auto length = [&](int month) {
        return month == 1 && kind >= 7 ? 29 : kMonthLengths[month];
      };
      // The week count of the 1st gives both its column and its row's week.
      const unsigned first = kWeekCount[kind][m] + 1u;
      t[kind][m] = {static_cast<std::uint8_t>(first % 7), static_cast<std::uint8_t>(length(m)),
                    static_cast<std::uint8_t>(length((m + 11) % 12)),
                    static_cast<std::uint8_t>(first / 7),
                    static_cast<std::uint8_t>(weeks_in_year(kind))};
    }
  }
  return t;
}();

// The weeks of the six rows, counted on from row 1's week w (1 to 53) and
// wrapping once after the last week n of its year: [w][n - 52]; 2.6 KB.
inline constexpr auto kRowWeeks = [] {
  std::array<std::array<std::array<IsoWeek, kGridRows>, 2>, 54> t{};
  for (unsigned w = 1; w <= 53; ++w) {
    for (unsigned n = 52; n <= 53; ++n) {
      for (unsigned r = 0; r < kGridRows; ++r) {
        t[w][n - 52][r] = IsoWeek{static_cast<int>(w + r > n ? w + r - n : w + r)};
      }
    }
  }
  return t;
}();

// The grid of a month 1..12 of a year of the weekday rule, `index` the year's in
// kYearKind. One return, of one object built in place: no copy of the grid and
// no clearing of it before it is written.
constexpr std::optional<MonthGrid> grid_of(YearMonth shown, unsigned index, Date marked) noexcept {
  // A reference: a copy of the shape would go through the stack.
  const MonthShape& shape = kMonthShapes[kYearKind[index]][static_cast<int>(shown.month()) - 1];
  const unsigned before = shape.before;
  const unsigned length = shape.length;
  unsigned week = shape.week;
  unsigned weeks = shape.weeks;
  if (week == 0) {  // early January: row 1 is the last week of the year before
    week = weeks = weeks_in_year(kYearKind[index - 1]);
  }

  std::optional<MonthGrid> result{std::in_place, shown, Weekday{static_cast<int>(before) + 1},
                                  kGrids[before][length - kShortestMonth],
                                  kRowWeeks[week][weeks - 52]};
  MonthGrid& g = *result;
  g.days[0] = kFirstRows[before][shape.previous_length - kShortestMonth];
  if (marked.year_month() == shown) {
    const unsigned day = static_cast<unsigned>(static_cast<int>(marked.day()));
    if (day - 1 < length) {                 // 1 to length
      const unsigned i = before + day - 1;  // [0, 36]
      g.days[small_div7(i)][small_mod7(i)].kind = BoxKind::kMarked;
    }
  }
  return result;
}

}  // namespace detail

constexpr std::optional<MonthGrid> month_grid(YearMonth shown, Date marked) noexcept {
  // No weekday outside the years of the weekday rule: nothing to lay out.
  constexpr int first_year = static_cast<int>(kFirstYear);
  const unsigned from_first =
      static_cast<unsigned>(static_cast<int>(shown.year())) - static_cast<unsigned>(first_year);
  if (from_first > static_cast<unsigned>(static_cast<int>(kLastYear) - first_year) ||
      !shown.month().ok()) {
    return std::nullopt;
  }
  return detail::grid_of(shown, from_first + (first_year - detail::kTableFirst), marked);
}

}  // namespace engine
