#include "engine/names.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using engine::Month;
using engine::Weekday;

// Characters of a UTF-8 text: every byte that is not a continuation byte.
std::size_t characters(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) {
    n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }
  return n;
}

constexpr const char* kMonths[12] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                     "Mayo",       "Junio",   "Julio",     "Agosto",
                                     "Septiembre", "Octubre", "Noviembre", "Diciembre"};
// "Sábado" spelled in its UTF-8 bytes (octal 303 241), whatever the source encoding.
constexpr const char* kWeekdays[7] = {"Lunes",   "Martes",        "Miercoles", "Jueves",
                                      "Viernes", "S\303\241bado", "Domingo"};

TEST(Names, Months) {
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(engine::month_name(Month{m}), kMonths[m - 1]);
    const std::string_view field = engine::month_name_field(Month{m});
    EXPECT_EQ(field.size(), 10u);
    EXPECT_EQ(field.substr(0, engine::month_name(Month{m}).size()), kMonths[m - 1]);
    EXPECT_EQ(field.find_first_not_of(' ', engine::month_name(Month{m}).size()),
              std::string_view::npos);
  }
  EXPECT_EQ(engine::month_name_field(Month{4}), "Abril     ");
  EXPECT_EQ(engine::month_name_field(Month{9}), "Septiembre");
  for (int m : {0, 13, -1, 100}) {
    EXPECT_EQ(engine::month_name(Month{m}), "") << m;
    EXPECT_EQ(engine::month_name_field(Month{m}), "          ") << m;
  }
}

TEST(Names, Weekdays) {
  for (int d = 1; d <= 7; ++d) {
    EXPECT_EQ(engine::weekday_name(Weekday{d}), kWeekdays[d - 1]) << d;
  }
  EXPECT_EQ(characters(engine::weekday_name(Weekday{6})), 6u);
  EXPECT_EQ(engine::weekday_name(Weekday{6}).size(), 7u);
  for (int d : {0, 8, 9, -1}) {
    EXPECT_EQ(engine::weekday_name(Weekday{d}), "") << d;
  }
}

// Field widths count characters; a name with an accent must not count its
// continuation byte, whatever the length of the sequence.
TEST(Names, CharacterCountSkipsContinuationBytes) {
  struct Case {
    const char* text;
    std::size_t characters;
  };
  constexpr Case kCases[] = {
      {"", 0},
      {"Abril", 5},
      {"S\303\241bado", 6},       // two-byte a-acute
      {"\342\202\254", 1},        // the euro sign, three bytes
      {"a\360\237\230\200b", 3},  // a four-byte character between two letters
      {"S\303\241bado   ", 9},    // as a field of nine
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(engine::character_count(c.text), c.characters) << c.text;
  }
  static_assert(engine::character_count("S\303\241bado") == 6);
}

struct TitleCase {
  int month;
  int year;
  const char* title;
};
constexpr TitleCase kTitleTable[] = {
    {4, 2023, "Abril de 2023"},      {9, 2023, "Septiembre de 2023"}, {5, 2023, "Mayo de 2023"},
    {12, 1700, "Diciembre de 1700"}, {1, 7, "Enero de 0007"},         {4, 12023, "Abril de 2023"},
    {0, 2023, " de 2023"},           {13, 2023, " de 2023"},
};

TEST(Names, MonthTitle) {
  for (const auto& c : kTitleTable) {
    EXPECT_EQ(engine::month_title(engine::YearMonth{engine::Year{c.year}, Month{c.month}}), c.title)
        << c.month << " " << c.year;
  }
}

struct LineCase {
  int weekday, day, month, year;
  const char* line;
};
constexpr LineCase kDateLineTable[] = {
    {3, 5, 4, 2023, "Miercoles, 05 de Abril de 2023"},
    {1, 3, 4, 2023, "Lunes, 03 de Abril de 2023"},
    {4, 1, 6, 2023, "Jueves, 01 de Junio de 2023"},
    {6, 30, 9, 2023, "S\303\241bado, 30 de Septiembre de 2023"},
    {7, 31, 12, 2023, "Domingo, 31 de Diciembre de 2023"},
};

TEST(Names, DateLine) {
  for (const auto& c : kDateLineTable) {
    const engine::Date date{engine::Year{c.year}, Month{c.month}, engine::Day{c.day}};
    EXPECT_EQ(engine::date_line(Weekday{c.weekday}, date), c.line);
  }
  // A year the weekday rule does not answer for has no weekday to name.
  EXPECT_EQ(
      engine::date_line(std::nullopt, engine::Date{engine::Year{1650}, Month{4}, engine::Day{5}}),
      ", 05 de Abril de 1650");
}

// Miercoles and Septiembre are the longest names: 35 characters at most.
TEST(Names, LongestDateLine) {
  std::size_t longest = 0;
  for (int w = 1; w <= 7; ++w) {
    for (int m = 1; m <= 12; ++m) {
      const engine::Date date{engine::Year{2023}, Month{m}, engine::Day{30}};
      longest = std::max(longest, characters(engine::date_line(Weekday{w}, date)));
    }
  }
  EXPECT_EQ(longest, 35u);
}

// What a screen reader says of a day: its weekday and date in running Spanish,
// accents included, the day without its leading zero.
struct SpokenCase {
  int year, month, day;
  const char* spoken;
};

constexpr SpokenCase kSpokenTable[] = {
    {2023, 4, 5, "mi\303\251rcoles, 5 de abril de 2023"},
    {2023, 3, 27, "lunes, 27 de marzo de 2023"},
    {2024, 2, 29, "jueves, 29 de febrero de 2024"},
    {2023, 9, 30, "s\303\241bado, 30 de septiembre de 2023"},
    {2023, 12, 31, "domingo, 31 de diciembre de 2023"},
    {1700, 1, 1, "viernes, 1 de enero de 1700"},
    // No weekday outside the rule's years: the date alone.
    {1650, 4, 5, "5 de abril de 1650"},
};

TEST(Names, SpokenDate) {
  for (const SpokenCase& c : kSpokenTable) {
    const engine::Date date{engine::Year{c.year}, Month{c.month}, engine::Day{c.day}};
    EXPECT_EQ(engine::spoken_date(date), c.spoken);
  }
}

TEST(Names, SpokenNamesEndAtTheTable) {
  EXPECT_EQ(engine::spoken_month(Month{9}), "septiembre");
  EXPECT_EQ(engine::spoken_month(Month{13}), "");
  EXPECT_EQ(engine::spoken_weekday(Weekday{7}), "domingo");
  EXPECT_EQ(engine::spoken_weekday(Weekday{0}), "");
}

}  // namespace
