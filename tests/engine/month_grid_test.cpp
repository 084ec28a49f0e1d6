#include "engine/month_grid.h"

#include <gtest/gtest.h>

#include <string>

#include "chrono_oracle.h"

namespace {

using engine::Date;
using engine::MonthGrid;
namespace chr = std::chrono;

std::string text(const engine::Caption& c) {
  return {c.data(), c.size()};
}

// A row as it reads on screen: "27 28 29 30 31  1  2".
std::string row_text(const MonthGrid& g, int r) {
  std::string s;
  for (int c = 0; c < 7; ++c) {
    s += (c ? " " : "") + text(g.days[r][c].caption);
  }
  return s;
}

// k black, r red, b blue, g grey; ? for anything else.
std::string row_colours(const MonthGrid& g, int r) {
  std::string s;
  for (const auto& box : g.days[r]) {
    switch (box.colour) {
      case engine::kDayColour:
        s += 'k';
        break;
      case engine::kSundayColour:
        s += 'r';
        break;
      case engine::kMarkedColour:
        s += 'b';
        break;
      case engine::kOtherColour:
        s += 'g';
        break;
      default:
        s += '?';
    }
  }
  return s;
}

struct GridCase {
  const char* name;
  int year, month;
  Date marked;
  int first_weekday, last_week;
  const char* rows[6];
  const char* colours[6];
  const char* weeks[6];
};

const GridCase kGridTable[] = {
    {"April 2023, the 5th marked",
     2023,
     4,
     {2023, 4, 5},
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
     {2023, 1, 1},
     7,
     5,
     {"26 27 28 29 30 31  1", " 2  3  4  5  6  7  8", " 9 10 11 12 13 14 15",
      "16 17 18 19 20 21 22", "23 24 25 26 27 28 29", "30 31  1  2  3  4  5"},
     {"ggggggb", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkkkkkr", "kkggggg"},
     {"52", " 1", " 2", " 3", " 4", " 5"}},
    {"March 2023 marked on 31 March: the grey 31 before it stays grey",
     2023,
     3,
     {2023, 3, 31},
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
    const MonthGrid g = engine::month_grid(c.year, c.month, c.marked);
    ASSERT_TRUE(g.painted);
    EXPECT_EQ(g.first_weekday, c.first_weekday);
    EXPECT_EQ(g.last_week, c.last_week);
    for (int r = 0; r < 6; ++r) {
      EXPECT_EQ(row_text(g, r), c.rows[r]) << "row " << r + 1;
      EXPECT_EQ(row_colours(g, r), c.colours[r]) << "row " << r + 1;
      EXPECT_EQ(text(g.weeks[r]), c.weeks[r]) << "row " << r + 1;
    }
  }
}

TEST(MonthGrid, GridDaysOfApril2023) {
  const MonthGrid g = engine::month_grid(2023, 4, {2023, 4, 5});
  const std::array<std::uint8_t, 7> kFirstRow{0, 0, 0, 0, 0, 1, 2};
  const std::array<std::uint8_t, 7> kFifthRow{24, 25, 26, 27, 28, 29, 30};
  EXPECT_EQ(g.grid_days[0], kFirstRow);
  EXPECT_EQ(g.grid_days[4], kFifthRow);
  EXPECT_EQ(g.grid_days[5], (std::array<std::uint8_t, 7>{}));
}

// The marked date is blue only in its own month, year included.
TEST(MonthGrid, MarkedDateElsewhereColoursNothing) {
  for (const Date marked : {Date{2023, 5, 1}, Date{2023, 3, 31}, Date{2022, 4, 5},
                            Date{2023, 4, 31}, Date{2023, 4, 0}, Date{}}) {
    const MonthGrid g = engine::month_grid(2023, 4, marked);
    for (int r = 0; r < 6; ++r) {
      EXPECT_EQ(row_colours(g, r).find('b'), std::string::npos)
          << marked.yyyymmdd() << " row " << r;
    }
  }
}

// Years the weekday rule cannot answer and months that do not exist paint nothing.
TEST(MonthGrid, NothingToPaint) {
  struct Case {
    int year, month;
  };
  for (const Case c : {Case{1650, 4}, Case{1699, 12}, Case{2301, 1}, Case{0, 0}, Case{2023, 0},
                       Case{2023, 13}, Case{2023, -1}, Case{2023, 99}}) {
    const MonthGrid g = engine::month_grid(c.year, c.month, {2023, 4, 5});
    EXPECT_FALSE(g.painted) << c.year << "-" << c.month;
    EXPECT_EQ(g.first_weekday, engine::kOutOfRange) << c.year << "-" << c.month;
  }
  EXPECT_TRUE(engine::month_grid(1700, 1, {}).painted);
  EXPECT_TRUE(engine::month_grid(2300, 12, {}).painted);
}

TEST(MonthGrid, TwoCharacterCaptions) {
  struct Case {
    int n;
    const char* caption;
  };
  for (const Case c : {Case{0, " 0"}, Case{1, " 1"}, Case{9, " 9"}, Case{10, "10"}, Case{31, "31"},
                       Case{53, "53"}, Case{99, "99"}, Case{100, " 0"}, Case{-7, " 7"}}) {
    EXPECT_EQ(text(engine::two_char_caption(c.n)), c.caption) << c.n;
  }
}

// Every month from 1700 to 2300, each box against the date <chrono> puts there.
TEST(MonthGrid, EveryMonthKeepsItsInvariants) {
  int failures = 0;
  for (int y = engine::kFirstYear; y <= engine::kLastYear; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const Date marked{y, m, 1 + (y * 7 + m) % 28};
      const MonthGrid g = engine::month_grid(y, m, marked);
      const chr::sys_days first = engine_test::to_sys({y, m, 1});
      const int first_weekday = static_cast<int>(chr::weekday{first}.iso_encoding());
      const chr::sys_days monday = first - chr::days{first_weekday - 1};
      bool ok = g.painted && g.first_weekday == first_weekday;
      int next_month_boxes = 0;
      int blue = 0;
      for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
          const chr::sys_days s = monday + chr::days{7 * r + c};
          const Date d = engine_test::to_date(s);
          const engine::GridBox& box = g.days[r][c];
          const bool shown = d.month == m;
          engine::Colour colour = engine::kOtherColour;
          if (shown) {
            colour = d == marked ? engine::kMarkedColour
                     : c == 6    ? engine::kSundayColour
                                 : engine::kDayColour;
          }
          blue += box.colour == engine::kMarkedColour;
          next_month_boxes += s > first && !shown && r > 0;
          ok = ok && box.caption == engine::two_char_caption(d.day) && box.colour == colour &&
               g.grid_days[r][c] == (shown ? d.day : 0) &&
               g.weeks[r] == engine::two_char_caption(engine_test::chrono_iso_week(s));
        }
      }
      ok = ok && blue == 1 && next_month_boxes >= 5 &&
           g.days[0][first_weekday - 1].caption == engine::two_char_caption(1) &&
           g.last_week == engine_test::chrono_iso_week(monday + chr::days{41});
      if (!ok && ++failures <= 10) {
        ADD_FAILURE() << "month " << y << "-" << m;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
