// The shared items' date field, read and written as a date.

#include "vismarc/dd_mm_yyyy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/chrono_oracle.h"

namespace {

using engine_test::ymd;

constexpr engine::YearMonth ym(int y, int m) {
  return engine::YearMonth{engine::Year{y}, engine::Month{m}};
}

TEST(DateField, DdMmYyyy) {
  char fecha[8] = {'0', '5', '0', '4', '2', '0', '2', '3'};
  vismarc::DdMmYyyy f{fecha};
  EXPECT_EQ(f.date(), ymd(2023, 4, 5));
  f.store(ymd(2027, 12, 31));
  EXPECT_EQ(std::string(fecha, 8), "31122027");
  f.store(ymd(10000, 1, 9));  // the year keeps its last four digits
  EXPECT_EQ(std::string(fecha, 8), "09010000");
  EXPECT_TRUE(f.year.is_zero());
  const std::string blanks = "0101    ";
  std::copy(blanks.begin(), blanks.end(), fecha);
  EXPECT_TRUE(f.year.is_zero());
  EXPECT_EQ(f.date(), ymd(0, 1, 1));
  f.store(ym(2024, 2));  // month and year only: the day stays
  EXPECT_EQ(std::string(fecha, 8), "01022024");
  EXPECT_EQ(f.year_month(), ym(2024, 2));
}

}  // namespace
