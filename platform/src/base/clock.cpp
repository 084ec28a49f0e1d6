// The clock service: the local clock, or what a test put in its place.

#include <ctime>

#include "base/wall_clock.h"
#include "vismarc/formrt/runtime.h"

namespace platform {

namespace detail {

// Splits seconds since the epoch into local date, time and weekday, packed as decimal digits: 5
// April 2023 gives 2023 * 10000 + 4 * 100 + 5 = 20230405.
WallTime wall_time_at(std::int64_t seconds, std::int32_t nanoseconds) {
  const auto secs = static_cast<std::time_t>(seconds);
  std::tm tm{};
#if defined(_WIN32)
  localtime_s(&tm, &secs);
#else
  localtime_r(&secs, &tm);
#endif
  WallTime out;
  out.yyyymmdd = (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
  // Hundredths are cut, not rounded: 14:05:09 with 378,000,000 ns gives 14050937.
  out.hhmmsscc =
      tm.tm_hour * 1000000 + tm.tm_min * 10000 + tm.tm_sec * 100 + nanoseconds / 10'000'000;
  out.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;  // tm: 0 Sunday; ours: 1 Monday .. 7 Sunday
  return out;
}

WallTime wall_time_now() {
  std::timespec now{};
  std::timespec_get(&now, TIME_UTC);
  return wall_time_at(static_cast<std::int64_t>(now.tv_sec),
                      static_cast<std::int32_t>(now.tv_nsec));
}

}  // namespace detail

namespace {

// Each of these three reads the clock afresh, so a date and a time fetched separately can fall on
// either side of midnight.
std::optional<std::int32_t> system_today() {
  return detail::wall_time_now().yyyymmdd;
}

std::optional<std::int32_t> system_time_of_day() {
  return detail::wall_time_now().hhmmsscc;
}

std::optional<std::int32_t> system_weekday() {
  return detail::wall_time_now().weekday;
}

Clock& installed() {
  return detail::installed_clock();
}

}  // namespace

// The fallback is chosen per function: a clock that sets only `today` leaves time and weekday to
// the system.
std::optional<std::int32_t> clock_today() {
  const Clock& c = installed();
  return c.today ? c.today() : system_today();
}

std::optional<std::int32_t> clock_time_of_day() {
  const Clock& c = installed();
  return c.time_of_day ? c.time_of_day() : system_time_of_day();
}

std::optional<std::int32_t> clock_weekday() {
  const Clock& c = installed();
  return c.weekday ? c.weekday() : system_weekday();
}

// Returns the replaced clock so that the caller can put it back; passing a default Clock with
// empty functions restores system time.
Clock set_clock(Clock clock) {
  Clock previous = std::move(installed());
  installed() = std::move(clock);
  return previous;
}

}  // namespace platform
