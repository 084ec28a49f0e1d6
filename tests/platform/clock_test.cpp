// The real-time clock read as local date and time, in every year the dialogs
// show: past 11 April 2262, where 64-bit nanoseconds since 1970 run out.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "base/wall_clock.h"

namespace {

using platform::detail::wall_time_at;

struct InstantCase {
  const char* name;
  std::int64_t seconds;  // since 1970-01-01 00:00:00 UTC
  std::int32_t nanoseconds;
  std::int32_t yyyymmdd, hhmmsscc, weekday;
};

void PrintTo(const InstantCase& c, std::ostream* os) {
  *os << c.name;
}

// The instants are read in UTC, whatever zone the machine is in.
class WallClockTest : public ::testing::TestWithParam<InstantCase> {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_P(WallClockTest, ReadsTheLocalDateAndTime) {
  const InstantCase& c = GetParam();
  const platform::detail::WallTime t = wall_time_at(c.seconds, c.nanoseconds);
  EXPECT_EQ(t.yyyymmdd, c.yyyymmdd);
  EXPECT_EQ(t.hhmmsscc, c.hhmmsscc);
  EXPECT_EQ(t.weekday, c.weekday);
}

INSTANTIATE_TEST_SUITE_P(
    Instants, WallClockTest,
    ::testing::Values(InstantCase{"Epoch", 0, 0, 19700101, 0, 4},
                      InstantCase{"AWednesday", 1680685507, 999'999'999, 20230405, 9050799, 3},
                      InstantCase{"ASunday", 1680998400, 5'000'000, 20230409, 0, 7},
                      // The first second that nanoseconds in 64 bits cannot hold.
                      InstantCase{"PastNanosecondsIn64Bits", 9223372040, 0, 22620411, 23472000, 5},
                      InstantCase{"Year2999", 32503680000 - 1, 990'000'000, 29991231, 23595999, 2},
                      InstantCase{"LastSecondOf9999", 253402300799, 0, 99991231, 23595900, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
