// The running clock and date line, and moving the dialog by its background.

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "vismarc/formrt/runtime.h"

namespace calendar {
namespace {

constexpr std::size_t kDateLineWidth = 50;  // characters; the longest line has 35

// HHMMSSCC -> "09:05:07"; the hundredths are not shown.
std::string clock_text(std::int32_t hhmmsscc) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", hhmmsscc / 1000000 % 100,
                hhmmsscc / 10000 % 100, hhmmsscc / 100 % 100);
  return text;
}

// Blank-padded to kDateLineWidth characters (not bytes: "Sábado" is UTF-8), so
// that a shorter line leaves nothing of the one before it.
std::string padded(std::string line) {
  const std::size_t characters = engine::character_count(line);
  if (characters < kDateLineWidth) {
    line.append(kDateLineWidth - characters, ' ');
  }
  return line;
}

}  // namespace

// Each caption is written only while its switch is on. The clock is read on
// every tick all the same, so that when it gives no time or weekday the last
// ones read are shown again.
void tick_clock(Calendar& s, Args&) {
  if (const std::optional<std::int32_t> t = platform::clock_time_of_day()) {
    s.last_time_of_day = t;
  }
  if (s.last_time_of_day && switch_digit(s.items.time_link) == 1) {
    s.ui.clock_line.set(platform::label::caption, clock_text(*s.last_time_of_day));
  }

  const std::optional<std::int32_t> today = platform::clock_today();
  if (const std::optional<std::int32_t> w = platform::clock_weekday()) {
    s.last_weekday = w;
  }
  if (!today) {
    return;
  }
  const engine::Date d = engine::Date::from_yyyymmdd(*today);
  // The clock's weekday counts Monday first, as the engine's does.
  const std::optional<engine::Weekday> weekday =
      s.last_weekday ? engine::Weekday{*s.last_weekday} : engine::weekday_of_date(d);
  if (switch_digit(s.items.date_link) == 1) {
    s.ui.date_line.set(platform::label::caption, padded(engine::date_line(weekday, d)));
  }
}

void drag_start(Calendar& s, Args& args) {
  s.drag.mouse_down(args);
}
void drag_move(Calendar& s, Args& args) {
  s.drag.mouse_move(s.ui.form, args);
}
void drag_end(Calendar& s, Args&) {
  s.drag.mouse_up(s.ui.form);
}

}  // namespace calendar
