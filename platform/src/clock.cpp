// The clock service: the local clock, or what a test put in its place.

#include <chrono>
#include <ctime>

#include "platform/runtime.h"

namespace platform {

namespace {

struct LocalTime {
  std::tm tm{};
  int centiseconds = 0;
};

LocalTime now() {
  using namespace std::chrono;
  // One reading gives both the seconds and the fraction, so the two cannot straddle a tick.
  const auto t = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(t);
  LocalTime out;
#if defined(_WIN32)
  localtime_s(&out.tm, &secs);
#else
  localtime_r(&secs, &out.tm);
#endif
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000;
  // Truncates, so 987 ms gives 98 and the result stays within 0 to 99.
  out.centiseconds = static_cast<int>(ms / 10);
  return out;
}

std::optional<std::int32_t> system_today() {
  const LocalTime t = now();
  // tm counts years from 1900 and months from 0: 5 March 2024 gives 20240305.
  return (t.tm.tm_year + 1900) * 10000 + (t.tm.tm_mon + 1) * 100 + t.tm.tm_mday;
}

std::optional<std::int32_t> system_time_of_day() {
  const LocalTime t = now();
  // Two decimal digits per part: 14:05:09.37 gives 14050937.
  return t.tm.tm_hour * 1000000 + t.tm.tm_min * 10000 + t.tm.tm_sec * 100 + t.centiseconds;
}

std::optional<std::int32_t> system_weekday() {
  const LocalTime t = now();
  return t.tm.tm_wday == 0 ? 7 : t.tm.tm_wday;  // tm: 0 Sunday; ours: 1 Monday .. 7 Sunday
}

// Built on first use, so a call during static initialisation finds it constructed.
Clock& installed() {
  static Clock c;
  return c;
}

}  // namespace

std::optional<std::int32_t> clock_today() {
  const Clock& c = installed();
  // Each clock function falls back on its own; an empty result from an installed one is returned
  // as it is.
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

Clock set_clock(Clock clock) {
  Clock previous = std::move(installed());
  installed() = std::move(clock);
  return previous;
}

}  // namespace platform
