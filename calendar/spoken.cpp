// What a screen reader says of the calendar's controls.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "vismarc/formrt/runtime.h"

namespace calendar {
namespace {

// Writes the accessible names and descriptions of the calendar's boxes. name_controls sets the
// texts that stay the same whatever month is shown; speak_grid names the day and week boxes from
// the grid it is given, then calls describe_days. That last step reads s.grid, not the argument,
// so s.grid must already hold the same grid or the descriptions land on the wrong days.
std::string week_text(engine::IsoWeek week) {
  return "semana " + std::to_string(static_cast<int>(week));
}

// "hoy" for today, "seleccionado" for the day FECHA-LINK holds, both for both.
std::string_view day_description(Calendar& s, const engine::Date& date) {
  const std::optional<std::int32_t> today_digits = platform::clock_today();
  const bool is_today = today_digits && engine::Date::from_yyyymmdd(*today_digits) == date;
  const bool is_selected = date == s.fecha().date();
  return is_today && is_selected ? "hoy, seleccionado"
         : is_today              ? "hoy"
         : is_selected           ? "seleccionado"
                                 : "";
}

}  // namespace

void name_controls(Calendar& s) {
  s.ui.previous_month_box.set(platform::box::accessible_name, "Mes anterior");
  s.ui.next_month_box.set(platform::box::accessible_name, "Mes siguiente");
  s.ui.earlier_years_box.set(platform::box::accessible_name, "Años anteriores");
  s.ui.later_years_box.set(platform::box::accessible_name, "Años siguientes");
  s.ui.week_header.set(platform::box::accessible_name, "semana");
  // The title says which month the grid shows.
  s.ui.title_box.set(platform::box::accessible_title_of, "PANTA-DIA");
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

// Asked only while assistive technology reads the box: a month step builds
// none of these texts.
void describe_box(Calendar& s, int row, int element) {
  if (!s.grid || row < 1 || row > kRows || element < 1 || element > kWeekBox) {
    return;
  }
  const int r = row - 1;
  const platform::Control& box =
      s.ui.day_boxes[static_cast<std::size_t>(r)][static_cast<std::size_t>(element - 1)];
  if (element == kWeekBox) {
    box.set(platform::box::accessible_name, week_text(s.grid->weeks[static_cast<std::size_t>(r)]));
    return;
  }
  const engine::Date date = s.grid->date_of(r, element - 1);
  box.set(platform::box::accessible_name, engine::spoken_date(date));
  box.set(platform::box::accessible_description, day_description(s, date));
  box.set(platform::box::accessible_selected, date == s.fecha().date());
}

}  // namespace calendar
