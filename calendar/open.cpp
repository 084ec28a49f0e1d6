// Opening the dialog and cancelling it with Esc.

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/calendar.h"
#include "vismarc/formrt/runtime.h"

namespace calendar {
namespace {

constexpr std::int64_t kClockInterval = 1000;  // ms
constexpr std::int16_t kEsc = 27;

// Only 0 and 1 mean anything; another digit leaves the control as it was
// designed.
void apply_switch(const platform::SharedItem& item, const platform::Control& control) {
  switch (switch_digit(item)) {
    case 0:
      control.set(platform::control::visible, false);
      break;
    case 1:
      control.set(platform::control::visible, true);
      break;
    default:
      break;
  }
}

// A year of zero (or blanks) means no date: today replaces the whole field,
// the day included. Without an answer from the clock the field stays as it is,
// and the grid refuses its year 0.
void take_initial_date(Calendar& s) {
  vismarc::DdMmYyyy f = s.fecha();
  if (f.year.is_zero()) {
    if (const std::optional<std::int32_t> today = platform::clock_today()) {
      f.store(engine::Date::from_yyyymmdd(*today));
    }
  }
  s.fecha_marca = f.date();
  s.anno_base = static_cast<int>(s.fecha_marca.year());
}

std::string today_hint(const engine::Date& d) {
  char text[32];
  std::snprintf(text, sizeof text, "Ir a Hoy %02d/%02d/%04d ", static_cast<int>(d.day()) % 100,
                static_cast<int>(d.month()) % 100, static_cast<int>(d.year()) % 10000);
  return text;
}

}  // namespace

void open_form(Calendar& s, Args&) {
  vismarc::CalendarItems& items = s.items;
  Controls& ui = s.ui;
  s.drag = {};
  s.keys = {};
  name_controls(s);
  apply_switch(items.btntoday_link, ui.today_box);
  apply_switch(items.time_link, ui.clock_line);
  apply_switch(items.date_link, ui.date_line);
  vismarc::place_dialog(ui.form,
                        {items.left_link, items.top_link, items.width_link, items.height_link});
  take_initial_date(s);
  ui.today_box.set(platform::box::tool_tip_text, today_hint(s.fecha().date()));
  show_month(s, s.shown(), Rewrite::kBothFields);
  ui.clock_timer.set(platform::timer::interval, kClockInterval);
  ui.month_panel.set(platform::panel::border_style, 0);
  ui.year_panel.set(platform::panel::border_style, 0);
  ui.day_panel.set(platform::panel::border_style, 0);
  for (const DayRow& row : ui.day_boxes) {
    for (const platform::Control& box : row) {
      box.set(platform::box::backshadow, false);
    }
  }
  if (switch_digit(items.colsem_link) == 0) {
    ui.week_header.set(platform::control::visible, false);
    for (const DayRow& row : ui.day_boxes) {
      row[kWeekBox - 1].set(platform::control::visible, false);
    }
  }
  vismarc::show_own_pointer(ui.form);
  ui.form.activate_window();
  ui.form.refresh();
  ui.date_field.set_focus();
  open_keyboard(s);
}

void cancel_on_esc(Calendar& s, Args& args) {
  if (args.key_code != kEsc) {
    return;
  }
  cancel_on_close(s, args);
}

void cancel_on_close(Calendar& s, Args&) {
  engine::DigitsRef{s.items.num_sem_link.bytes()}.store(0);
  s.ui.form.end_form();
}

}  // namespace calendar
