// The running clock and date line, and moving the dialog by its background.

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "platform/runtime.h"

namespace calendar {
namespace {

constexpr std::size_t kDateLineWidth = 50;  // characters; the longest line has 35

bool switched_on(const platform::SharedItem& item) {
  return (item.bytes()[0] & 0x0F) == 1;
}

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
  std::size_t characters = 0;
  for (const char c : line) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // not a continuation byte
      ++characters;
    }
  }
  if (characters < kDateLineWidth) {
    line.append(kDateLineWidth - characters, ' ');
  }
  return line;
}

}  // namespace

// Both captions are written on every tick, shown or not; when the clock gives
// no time or weekday, the last ones read are used again.
void tick_clock(Calendar& s, Args&) {
  if (const std::optional<std::int32_t> t = platform::clock_time_of_day()) {
    s.last_time_of_day = t;
  }
  if (s.last_time_of_day && switched_on(s.time_link)) {
    s.hora.set_text("Caption", clock_text(*s.last_time_of_day));
  }

  const std::optional<std::int32_t> today = platform::clock_today();
  if (const std::optional<std::int32_t> w = platform::clock_weekday()) {
    s.last_weekday = w;
  }
  if (!today) {
    return;
  }
  const engine::Date d = engine::Date::from_yyyymmdd(*today);
  const int weekday =
      s.last_weekday ? *s.last_weekday : engine::monday_first(engine::weekday_of_date(d));
  if (switched_on(s.date_link)) {
    s.campo_fecha.set_text("Caption", padded(engine::date_line(weekday, d.day, d.month, d.year)));
  }
}

void drag_start(Calendar& s, Args& args) {
  s.drag.mouse_down(s.form, args);
}
void drag_move(Calendar& s, Args& args) {
  s.drag.mouse_move(s.form, args);
}
void drag_end(Calendar& s, Args& args) {
  s.drag.mouse_up(s.form, args);
}

}  // namespace calendar
