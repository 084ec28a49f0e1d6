/*
 * Checks fixed-width decimal fields: how characters read as a number, and how a number or a text
 * is written back into them. Tables drive value(), is_zero() and store() on a DigitsRef, which
 * works on the caller's characters in place. The later tests reuse one field, so each step starts
 * from the text the step before left.
 */
#include "engine/digits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

struct ReadCase {
  const char* chars;
  std::uint64_t value;
  // Not the same as value == 0: ":?" has low nibbles 10 and 15 and so reads as 0, yet is_zero() is
  // false for it.
  bool zero;
};
// Only the low four bits count: blanks are zeros, a nibble above 9 reads as 0.
constexpr ReadCase kReadTable[] = {
    {"2023", 2023, false},
    {"0000", 0, true},
    {"    ", 0, true},
    {"0 0 ", 0, true},
    {" 5", 5, false},
    {"9999", 9999, false},
    {"J1", 1, false},
    {":?", 0, false},
    {"\xFF"
     "9",
     9, false},
    {"P0", 0, true},
    {"0001", 1, false},
    {"99999999", 99999999, false},
};

TEST(Digits, ReadTable) {
  for (const auto& c : kReadTable) {
    std::string s = c.chars;
    engine::DigitsRef d{s.data(), s.size()};
    SCOPED_TRACE(s);
    EXPECT_EQ(d.value(), c.value);
    EXPECT_EQ(d.is_zero(), c.zero);
  }
}

// Every character there is reads as a single digit, so a two-character field
// can index a table of 100 entries.
TEST(Digits, AnyCharactersReadWithinTheFieldRange) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      char s[2] = {static_cast<char>(a), static_cast<char>(b)};
      ASSERT_LT(engine::DigitsRef{s}.value(), 100u) << a << " " << b;
    }
  }
}

struct StoreCase {
  std::int64_t v;
  const char* four;
};
constexpr StoreCase kStoreTable[] = {
    {10000, "0000"},  // 9999 + 1
    {-1, "0001"},     // 0000 - 1: the sign is dropped
    {7, "0007"},         {123456, "3456"},    {-2023, "2023"},
    {0, "0000"},         {INT64_MIN, "5808"},  // 9223372036854775808, negated without overflow
    {INT64_MAX, "5807"},
};

TEST(Digits, StoreKeepsTheLastDigits) {
  for (const auto& c : kStoreTable) {
    // Filled with x so that a position store() skipped would show: 7 has to come out as 0007, not
    // xxx7.
    char f[4] = {'x', 'x', 'x', 'x'};
    engine::DigitsRef{f}.store(c.v);
    EXPECT_EQ(std::string(f, 4), c.four) << c.v;
  }
}

TEST(Digits, ArithmeticWrapsLikeTheField) {
  char year[4] = {'9', '9', '9', '9'};
  engine::DigitsRef y{year};
  y.store(static_cast<std::int64_t>(y.value()) + 1);
  EXPECT_EQ(y.text(), "0000");
  // 0 - 1 gives -1 and the sign is dropped, so the field goes to 0001 and not back to 9999.
  y.store(static_cast<std::int64_t>(y.value()) - 1);
  EXPECT_EQ(y.text(), "0001");
}

TEST(Digits, AssignCutsOrPads) {
  char f[4];
  engine::DigitsRef d{f};
  // assign() keeps the leading characters and pads with blanks on the right, where store() keeps
  // the last digits and pads with zeros.
  d.assign("12");
  EXPECT_EQ(d.text(), "12  ");
  d.assign("123456");
  EXPECT_EQ(d.text(), "1234");
  d.assign("");
  EXPECT_EQ(d.text(), "    ");
  EXPECT_TRUE(d.is_zero());
}

TEST(Digits, OwnedField) {
  engine::Digits<2> week;
  EXPECT_EQ(week.text(), "00");
  EXPECT_TRUE(week.is_zero());
  week.store(53);
  EXPECT_EQ(week.value(), 53u);
  const engine::Digits<4> year{-12023};
  EXPECT_EQ(year.text(), "2023");
  EXPECT_EQ(year.value(), 2023u);
  EXPECT_FALSE(year.is_zero());
}

}  // namespace
