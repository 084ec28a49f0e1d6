/*
 * Checks the six-by-seven month grid, its ISO week numbers and its two-character captions against
 * hand-written tables and against <chrono>. grid_of() turns plain numbers into a grid or an empty
 * optional, and small helpers flatten a row to text, colour letters or day numbers that compare
 * directly with a table entry. The last two tests walk every month from kFirstYear to kLastYear,
 * rebuild the expected boxes from <chrono> dates and count the months or grids that differ. Rows
 * and columns count from 0, and column 0 is Monday.
 */
#include "engine/month_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "chrono_oracle.h"

namespace {

using engine::BoxKind;
using engine::Date;
using engine::MonthGrid;
using engine_test::ymd;
namespace chr = std::chrono;

// The grid is a constant expression like the rules it is made of.
static_assert(engine::month_grid(engine::YearMonth{engine::Year{2023}, engine::Month{4}},
                                 ymd(2023, 4, 5))
                  ->days[1][2] == engine::GridBox{BoxKind::kMarked, 5});
// The first row of January 2021 starts on Monday 28 December 2020, so it carries the last week of
// the old ISO year, 53, and not week 1. The empty date marks no day.
static_assert(
    static_cast<int>(engine::month_grid(engine::YearMonth{engine::Year{2021}, engine::Month{1}}, {})
                         ->weeks[0]) == 53);

std::string text(const engine::Caption& c) {
  return {c.data(), c.size()};
}

// Empty when month_grid() has no answer for the month, so a test has to check the result before it
// reads a box.
std::optional<MonthGrid> grid_of(int year, int month, Date marked) {
  return engine::month_grid(engine::YearMonth{engine::Year{year}, engine::Month{month}}, marked);
}

// A row as it reads on screen: "27 28 29 30 31  1  2".
std::string row_text(const MonthGrid& g, int r) {
  std::string s;
  for (int c = 0; c < 7; ++c) {
    // Each caption is two characters wide, so a row is 7 * 2 + 6 = 20 characters, and a one-digit
    // day in the first column leaves a leading blank, as in " 3  4  5".
    s += (c ? " " : "") + text(engine::two_char_caption(g.days[r][c].number));
  }
  return s;
}

// The kinds as the dialog colours them: k black (a day), r red (a Sunday), b
// blue (the marked day), g grey (another month); ? for anything else.
std::string row_colours(const MonthGrid& g, int r) {
  std::string s;
  for (const auto& box : g.days[r]) {
    switch (box.kind) {
      case BoxKind::kDay:
        s += 'k';
        break;
      case BoxKind::kSunday:
        s += 'r';
        break;
      case BoxKind::kMarked:
        s += 'b';
        break;
      case BoxKind::kOtherMonth:
        s += 'g';
        break;
      default:
        s += '?';
    }
  }
  return s;
}

std::string week_text(const MonthGrid& g, int r) {
  return text(engine::two_char_caption(static_cast<int>(g.weeks[r])));
}

// The day of the month at each box of row r, 0 where another month's day is.
std::array<std::uint8_t, 7> grid_days(const MonthGrid& g, int r) {
  std::array<std::uint8_t, 7> days{};
  for (int c = 0; c < 7; ++c) {
    // An empty answer leaves the 0 from the initialiser in place; no day has that number, so it
    // can't be mistaken for one.
    if (const std::optional<engine::Day> d = g.day_of_month(r, c)) {
      days[c] = static_cast<std::uint8_t>(static_cast<int>(*d));
    }
  }
  return days;
}

struct GridCase {
  const char* name;
  int year, month;
  Date marked;
  // first_weekday runs from 1 for Monday to 7 for Sunday, so the 1st sits in column first_weekday
  // - 1. last_week is the number of the sixth row, even when all its days belong to the next
  // month.
  int first_weekday, last_week;
  const char* rows[6];
  const char* colours[6];
  const char* weeks[6];
};

// The cases cover where the 1st can fall and which colour wins. A Monday start has no grey box
// before it, and a 28-day February then fills four rows and leaves two grey ones. Grey wins over
// red: December 2027 ends its fifth row with "gg", although the last box is a Sunday. Blue wins
// over red too, but only inside the month shown.
const GridCase kGridTable[] = {
    {"April 2023, the 5th marked",
     2023,
     4,
     ymd(2023, 4, 5),
     6,
     18,
     {"27 28 29 30 31  1  2", " 3  4  5  6  7  8  9", "10 11 12 13 14 15 16",
      "17 18 19 20 21 22 23", "24 25 26 27 28 29 30", " 1  2  3  4  5  6  7"},
     {"gggggkr", "kkbkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "ggggggg"},
     {"13", "14", "15", "16", "17", "18"}},
    {"January 2021: December 2020 in week 53",
     2021,
     1,
     {},
     5,
     5,
     {"28 29 30 31  1  2  3", " 4  5  6  7  8  9 10", "11 12 13 14 15 16 17",
      "18 19 20 21 22 23 24", "25 26 27 28 29 30 31", " 1  2  3  4  5  6  7"},
     {"ggggkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "ggggggg"},
     {"53", " 1", " 2", " 3", " 4", " 5"}},
    {"February 2021 starts on a Monday",
     2021,
     2,
     {},
     1,
     10,
     {" 1  2  3  4  5  6  7", " 8  9 10 11 12 13 14", "15 16 17 18 19 20 21",
      "22 23 24 25 26 27 28", " 1  2  3  4  5  6  7", " 8  9 10 11 12 13 14"},
     {"kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "ggggggg", "ggggggg"},
     {" 5", " 6", " 7", " 8", " 9", "10"}},
    {"December 2027 ends in week 1 of 2028",
     2027,
     12,
     {},
     3,
     1,
     {"29 30  1  2  3  4  5", " 6  7  8  9 10 11 12", "13 14 15 16 17 18 19",
      "20 21 22 23 24 25 26", "27 28 29 30 31  1  2", " 3  4  5  6  7  8  9"},
     {"ggkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkgg", "ggggggg"},
     {"48", "49", "50", "51", "52", " 1"}},
    {"February 2024 has 29 days",
     2024,
     2,
     {},
     4,
     10,
     {"29 30 31  1  2  3  4", " 5  6  7  8  9 10 11", "12 13 14 15 16 17 18",
      "19 20 21 22 23 24 25", "26 27 28 29  1  2  3", " 4  5  6  7  8  9 10"},
     {"gggkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkggg", "ggggggg"},
     {" 5", " 6", " 7", " 8", " 9", "10"}},
    {"February 2100 has 28 days and starts on a Monday",
     2100,
     2,
     {},
     1,
     10,
     {" 1  2  3  4  5  6  7", " 8  9 10 11 12 13 14", "15 16 17 18 19 20 21",
      "22 23 24 25 26 27 28", " 1  2  3  4  5  6  7", " 8  9 10 11 12 13 14"},
     {"kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "ggggggg", "ggggggg"},
     {" 5", " 6", " 7", " 8", " 9", "10"}},
    {"January 2023 marked on Sunday the 1st: blue, not red",
     2023,
     1,
     ymd(2023, 1, 1),
     7,
     5,
     {"26 27 28 29 30 31  1", " 2  3  4  5  6  7  8", " 9 10 11 12 13 14 15",
      "16 17 18 19 20 21 22", "23 24 25 26 27 28 29", "30 31  1  2  3  4  5"},
     {"ggggggb", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkggggg"},
     {"52", " 1", " 2", " 3", " 4", " 5"}},
    {"March 2023 marked on 31 March: the grey 31 before it stays grey",
     2023,
     3,
     ymd(2023, 3, 31),
     3,
     14,
     {"27 28  1  2  3  4  5", " 6  7  8  9 10 11 12", "13 14 15 16 17 18 19",
      "20 21 22 23 24 25 26", "27 28 29 30 31  1  2", " 3  4  5  6  7  8  9"},
     {"ggkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkbgg", "ggggggg"},
     {" 9", "10", "11", "12", "13", "14"}},
};

TEST(MonthGrid, Table) {
  for (const auto& c : kGridTable) {
    SCOPED_TRACE(c.name);
    const std::optional<MonthGrid> g = grid_of(c.year, c.month, c.marked);
    // Stops the whole test, not just this case, because the lines below dereference g.
    ASSERT_TRUE(g);
    EXPECT_EQ(g->first_weekday.monday_first(), c.first_weekday);
    EXPECT_EQ(static_cast<int>(g->last_week()), c.last_week);
    for (int r = 0; r < 6; ++r) {
      EXPECT_EQ(row_text(*g, r), c.rows[r]) << "row " << r + 1;
      EXPECT_EQ(row_colours(*g, r), c.colours[r]) << "row " << r + 1;
      EXPECT_EQ(week_text(*g, r), c.weeks[r]) << "row " << r + 1;
    }
  }
}

TEST(MonthGrid, GridDaysOfApril2023) {
  const std::optional<MonthGrid> g = grid_of(2023, 4, ymd(2023, 4, 5));
  ASSERT_TRUE(g);
  const std::array<std::uint8_t, 7> kFirstRow{0, 0, 0, 0, 0, 1, 2};
  const std::array<std::uint8_t, 7> kFifthRow{24, 25, 26, 27, 28, 29, 30};
  EXPECT_EQ(grid_days(*g, 0), kFirstRow);
  EXPECT_EQ(grid_days(*g, 4), kFifthRow);
  EXPECT_EQ(grid_days(*g, 5), (std::array<std::uint8_t, 7>{}));
  // One step past each edge of the grid, top, bottom, left and right: day_of_month() has to answer
  // with nothing instead of reading outside the arrays.
  for (const auto& [r, c] :
       {std::pair{-1, 0}, std::pair{6, 0}, std::pair{0, -1}, std::pair{0, 7}}) {
    EXPECT_FALSE(g->day_of_month(r, c)) << r << "," << c;
  }
}

// The marked date is blue only in its own month, year included.
TEST(MonthGrid, MarkedDateElsewhereColoursNothing) {
  // 1 May and 31 March 2023 do have boxes in the April grid, but grey ones, and must stay grey. 5
  // April 2022 differs only in the year, and the last three are not real days of April.
  for (const Date marked : {ymd(2023, 5, 1), ymd(2023, 3, 31), ymd(2022, 4, 5), ymd(2023, 4, 31),
                            ymd(2023, 4, 0), Date{}}) {
    const std::optional<MonthGrid> g = grid_of(2023, 4, marked);
    ASSERT_TRUE(g);
    for (int r = 0; r < 6; ++r) {
      EXPECT_EQ(row_colours(*g, r).find('b'), std::string::npos)
          << marked.yyyymmdd() << " row " << r;
    }
  }
}

// Years the weekday rule cannot answer and months that do not exist paint
// nothing: there is no grid, and no weekday of the 1st.
TEST(MonthGrid, NothingToPaint) {
  struct Case {
    int year, month;
  };
  // 1699-12 and 2301-1 lie one month outside the range that the two checks after the loop find
  // open at both ends. The marked date is a valid one throughout, so the empty result comes from
  // the month alone.
  for (const Case c : {Case{1650, 4}, Case{1699, 12}, Case{2301, 1}, Case{0, 0}, Case{2023, 0},
                       Case{2023, 13}, Case{2023, -1}, Case{2023, 99}}) {
    EXPECT_FALSE(grid_of(c.year, c.month, ymd(2023, 4, 5))) << c.year << "-" << c.month;
  }
  EXPECT_TRUE(grid_of(1700, 1, {}));
  // The grid of December 2300 runs on into January 2301: only the month asked for has to be in
  // range, not each day shown.
  EXPECT_TRUE(grid_of(2300, 12, {}));
}

TEST(MonthGrid, TwoCharacterCaptions) {
  struct Case {
    int n;
    const char* caption;
  };
  // Only the last two digits count and the sign is dropped: 100 leaves 00, shown as " 0", and -7
  // gives " 7". A leading zero turns into a blank, but the last digit stays.
  for (const Case c : {Case{0, " 0"}, Case{1, " 1"}, Case{9, " 9"}, Case{10, "10"}, Case{31, "31"},
                       Case{53, "53"}, Case{99, "99"}, Case{100, " 0"}, Case{-7, " 7"}}) {
    EXPECT_EQ(text(engine::two_char_caption(c.n)), c.caption) << c.n;
  }
}

// Every month from 1700 to 2300, each box against the date <chrono> puts there.
TEST(MonthGrid, EveryMonthKeepsItsInvariants) {
  int failures = 0;
  for (int y = static_cast<int>(engine::kFirstYear); y <= static_cast<int>(engine::kLastYear);
       ++y) {
    for (int m = 1; m <= 12; ++m) {
      // The remainder keeps the day within 1 to 28, so it exists in every month, February
      // included, while it varies with year and month. For April 2023, (14161 + 4) % 28 is 25,
      // which marks the 26th.
      const Date marked = ymd(y, m, 1 + (y * 7 + m) % 28);
      const std::optional<MonthGrid> g = grid_of(y, m, marked);
      const chr::sys_days first = engine_test::to_sys(ymd(y, m, 1));
      const int first_weekday = static_cast<int>(chr::weekday{first}.iso_encoding());
      // Steps back to the Monday on or before the 1st. 1 April 2023 is a Saturday, 6, so the grid
      // starts five days earlier, on 27 March.
      const chr::sys_days monday = first - chr::days{first_weekday - 1};
      // g is tested first, and the row loop and the final check both begin with ok, so an empty
      // grid is never dereferenced.
      bool ok =
          g && g->first_weekday.monday_first() == first_weekday && g->month == marked.year_month();
      int next_month_boxes = 0;
      int blue = 0;
      for (int r = 0; ok && r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
          const chr::sys_days s = monday + chr::days{7 * r + c};
          const Date d = engine_test::to_date(s);
          const engine::GridBox& box = g->days[r][c];
          // Comparing the month without the year is enough, since 42 days in a row can't reach the
          // same month of another year.
          const bool shown = d.month() == engine::Month{m};
          BoxKind kind = BoxKind::kOtherMonth;
          if (shown) {
            kind = d == marked ? BoxKind::kMarked : c == 6 ? BoxKind::kSunday : BoxKind::kDay;
          }
          blue += box.kind == BoxKind::kMarked;
          next_month_boxes += s > first && !shown && r > 0;
          // The week is compared at each column, although a row holds one number: an ISO week runs
          // from Monday to Sunday, so all seven dates must give the same result.
          ok = ok && box.day() == d.day() && box.kind == kind &&
               g->day_of_month(r, c) == (shown ? std::optional{d.day()} : std::nullopt) &&
               static_cast<int>(g->weeks[r]) == engine_test::chrono_iso_week(s);
        }
      }
      // At most 6 boxes come before the 1st and at most 31 belong to the month, so at least 42 - 6
      // - 31 = 5 are left for the next one. The marked day lies in the month, hence exactly one
      // blue box. Offset 41 is the last box.
      ok = ok && blue == 1 && next_month_boxes >= 5 &&
           g->days[0][first_weekday - 1].day() == engine::Day{1} &&
           static_cast<int>(g->last_week()) == engine_test::chrono_iso_week(monday + chr::days{41});
      // failures goes up only for a bad month, and just the first ten are printed; the check after
      // the loops still reports the full count.
      if (!ok && ++failures <= 10) {
        ADD_FAILURE() << "month " << y << "-" << m;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// The grid of a month as <chrono> lays it out, box by box, with no day marked.
MonthGrid chrono_grid(int y, int m) {
  const chr::sys_days first = engine_test::to_sys(ymd(y, m, 1));
  const int first_weekday = static_cast<int>(chr::weekday{first}.iso_encoding());
  const chr::sys_days monday = first - chr::days{first_weekday - 1};
  MonthGrid g;
  g.month = engine::YearMonth{engine::Year{y}, engine::Month{m}};
  g.first_weekday = engine::Weekday{first_weekday};
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 7; ++c) {
      const Date d = engine_test::to_date(monday + chr::days{7 * r + c});
      const BoxKind kind = d.month() != engine::Month{m} ? BoxKind::kOtherMonth
                           : c == 6                      ? BoxKind::kSunday
                                                         : BoxKind::kDay;
      g.days[r][c] = {kind, static_cast<std::uint8_t>(static_cast<int>(d.day()))};
    }
    // The row's Monday stands for the whole row, as all its days share one ISO week.
    g.weeks[r] = engine::IsoWeek{engine_test::chrono_iso_week(monday + chr::days{7 * r})};
  }
  return g;
}

// Every month the grid answers for, with every marked day a caller's date can
// put in it (0 and the days past its end mark nothing) and a marked date of
// another year: the whole grid against <chrono>'s.
TEST(MonthGrid, EveryMonthWithEveryMarkedDayAgainstChrono) {
  int failures = 0;
  for (int y = static_cast<int>(engine::kFirstYear); y <= static_cast<int>(engine::kLastYear);
       ++y) {
    for (int m = 1; m <= 12; ++m) {
      const MonthGrid expected = chrono_grid(y, m);
      for (int day = -1; day <= 32; ++day) {
        // Day -1 stands for the same month of the year before.
        const Date marked = day < 0 ? ymd(y - 1, m, 10) : ymd(y, m, day);
        // A fresh copy for each marked day, or the blue boxes of earlier days would pile up. The
        // <chrono> work is done once per month and shared by all 34 values of day.
        MonthGrid want = expected;
        for (auto& row : want.days) {
          for (engine::GridBox& box : row) {
            // Grey boxes are left out because their numbers repeat: with day 1 in March 2023, the
            // 1 of April in the fifth row must not turn blue. The day >= 0 test keeps the 10th
            // unmarked when the date belongs to the year before.
            if (box.kind != BoxKind::kOtherMonth && box.day() == marked.day() && day >= 0) {
              box.kind = BoxKind::kMarked;
            }
          }
        }
        const std::optional<MonthGrid> g = grid_of(y, m, marked);
        const bool same = g && g->month == want.month && g->first_weekday == want.first_weekday &&
                          g->days == want.days && g->weeks == want.weeks;
        if (!same && ++failures <= 10) {
          ADD_FAILURE() << "month " << y << "-" << m << " marked " << marked.yyyymmdd();
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
