#pragma once

// The operating system's real-time clock read as local date and time. It is
// kept in whole seconds and nanoseconds since 1970: std::chrono's
// system_clock counts nanoseconds in 64 bits and wraps after 11 April 2262,
// long before the last year the dialogs show (9999).

#include <cstdint>

#include "base/internal_api.h"
#include "vismarc/formrt/runtime.h"

namespace platform::detail {

struct WallTime {
  std::int32_t yyyymmdd = 0;  // 20230405
  std::int32_t hhmmsscc = 0;  // 09050700: hours, minutes, seconds, hundredths
  std::int32_t weekday = 0;   // 1 Monday .. 7 Sunday
};

// The local time (the process's time zone) of an instant `seconds` and
// `nanoseconds` (0 to 999,999,999) after 1970-01-01 00:00:00 UTC.
FORMRT_INTERNAL WallTime wall_time_at(std::int64_t seconds, std::int32_t nanoseconds);

// Now, read from the real-time clock.
WallTime wall_time_now();

// The clock set_clock() put in place of the system's: the process's.
Clock& installed_clock();

}  // namespace platform::detail
