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
  s.ui.previous_month_box.set(platform::box::accessible_name, "Mes anterior");
  s.ui.next_month_box.set(platform::box::accessible_name, "Mes siguiente");
  s.ui.earlier_years_box.set(platform::box::accessible_name, "Años anteriores");
  s.ui.later_years_box.set(platform::box::accessible_name, "Años siguientes");
  s.ui.week_header.set(platform::box::accessible_name, "semana");
  // A week box heads its row of days; a day is picked in one step.
  for (DayRow& row : s.ui.day_boxes) {
    row[kWeekBox - 1].set(platform::box::accessible_header, true);
    for (int c = 0; c < kDaysPerRow; ++c) {
      row[static_cast<std::size_t>(c)].set(platform::box::accessible_pick, true);
    }
  }
  for (int c = 0; c < kDaysPerRow; ++c) {
    s.ui.weekday_boxes[static_cast<std::size_t>(c)].set(
        platform::box::accessible_name, engine::spoken_weekday(engine::Weekday{c + 1}));
  }
  for (int m = 1; m <= kMonths; ++m) {
    s.ui.month_buttons[static_cast<std::size_t>(m - 1)].set(platform::box::accessible_name,
                                                            engine::spoken_month(engine::Month{m}));
  }
}

void speak_grid(Calendar& s, const engine::MonthGrid& g) {
  for (int r = 0; r < kRows; ++r) {
    const DayRow& row = s.ui.day_boxes[static_cast<std::size_t>(r)];
    for (int c = 0; c < kDaysPerRow; ++c) {
      row[static_cast<std::size_t>(c)].set(platform::box::accessible_name,
                                           engine::spoken_date(g.date_of(r, c)));
    }
    row[kWeekBox - 1].set(platform::box::accessible_name,
                          week_text(g.weeks[static_cast<std::size_t>(r)]));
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
      const platform::Control& box =
          s.ui.day_boxes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      box.set(platform::box::accessible_description, text);
      box.set(platform::box::accessible_selected, is_selected);
    }
  }
}

}  // namespace calendar
