#pragma once

// Answers of <chrono>, computed without the engine, for the walks to check it
// against.

#include <chrono>

#include "engine/date.h"

namespace engine_test {

namespace chr = std::chrono;

// A date from its three numbers, as the tables write them.
constexpr engine::Date ymd(int y, int m, int d) {
  return engine::Date{engine::Year{y}, engine::Month{m}, engine::Day{d}};
}

inline chr::sys_days to_sys(engine::Date d) {
  return chr::sys_days{chr::year{static_cast<int>(d.year())} / static_cast<int>(d.month()) /
                       static_cast<int>(d.day())};
}

inline engine::Date to_date(chr::sys_days s) {
  const chr::year_month_day ymd{s};
  return engine_test::ymd(static_cast<int>(ymd.year()),
                          static_cast<int>(static_cast<unsigned>(ymd.month())),
                          static_cast<int>(static_cast<unsigned>(ymd.day())));
}

// A week belongs to the year of its Thursday and is numbered from the first
// Thursday of that year.
inline int chrono_iso_week(chr::sys_days s) {
  const unsigned monday_first = chr::weekday{s}.iso_encoding();  // 1 Monday .. 7 Sunday
  const chr::sys_days thursday = s + chr::days{4 - static_cast<int>(monday_first)};
  const chr::year y = chr::year_month_day{thursday}.year();
  return static_cast<int>((thursday - chr::sys_days{y / 1 / 1}).count() / 7) + 1;
}

}  // namespace engine_test
