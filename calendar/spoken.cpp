// What a screen reader says of the calendar's controls.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "vismarc/formrt/runtime.h"

namespace calendar {
namespace {

std::string week_text(engine::IsoWeek week) {
  return "semana " + std::to_string(static_cast<int>(week));
}

}  // namespace

void name_controls(Calendar& s) {
  s.ui.box_page_left.set_text("AccessibleName", "Mes anterior");
  s.ui.box_page_right.set_text("AccessibleName", "Mes siguiente");
  s.ui.box_page_up.set_text("AccessibleName", "Años anteriores");
  s.ui.box_page_down.set_text("AccessibleName", "Años siguientes");
  s.ui.box_lblsem.set_text("AccessibleName", "semana");
  for (int c = 0; c < kDaysPerRow; ++c) {
    s.ui.box_lbldia[static_cast<std::size_t>(c)].set_text(
        "AccessibleName", engine::spoken_weekday(engine::Weekday{c + 1}));
  }
  for (int m = 1; m <= kMonths; ++m) {
    s.ui.box_meses[static_cast<std::size_t>(m - 1)].set_text(
        "AccessibleName", engine::spoken_month(engine::Month{m}));
  }
}

void speak_grid(Calendar& s, const engine::MonthGrid& g) {
  for (int r = 0; r < kRows; ++r) {
    const DayRow& row = s.ui.box_f[static_cast<std::size_t>(r)];
    for (int c = 0; c < kDaysPerRow; ++c) {
      row[static_cast<std::size_t>(c)].set_text("AccessibleName",
                                                engine::spoken_date(g.date_of(r, c)));
    }
    row[kWeekBox - 1].set_text("AccessibleName", week_text(g.weeks[static_cast<std::size_t>(r)]));
  }
  describe_days(s);
}

void describe_days(Calendar& s) {
  if (!s.grid) {
    return;
  }
  const std::optional<std::int32_t> today_digits = platform::clock_today();
  const std::optional<engine::Date> today =
      today_digits ? std::optional(engine::Date::from_yyyymmdd(*today_digits)) : std::nullopt;
  const engine::Date selected = s.fecha().date();
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kDaysPerRow; ++c) {
      const engine::Date date = s.grid->date_of(r, c);
      const bool is_today = today && date == *today;
      const bool is_selected = date == selected;
      const std::string_view text = is_today && is_selected ? "hoy, seleccionado"
                                    : is_today              ? "hoy"
                                    : is_selected           ? "seleccionado"
                                                            : "";
      s.ui.box_f[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].set_text(
          "AccessibleDescription", text);
    }
  }
}

}  // namespace calendar
