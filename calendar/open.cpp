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
      control.set_flag("Visible", false);
      break;
    case 1:
      control.set_flag("Visible", true);
      break;
    default:
      break;
  }
}

// A year of zero (or blanks) means no date: today replaces the whole field,
// the day included. Without an answer from the clock the field stays as it is,
// and the grid refuses its year 0.
void take_initial_date(Calendar& s) {
  engine::DdMmYyyy f = s.fecha();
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
  apply_switch(items.btntoday_link, ui.box_btnhoy);
  apply_switch(items.time_link, ui.hora);
  apply_switch(items.date_link, ui.campo_fecha);
  vismarc::place_dialog(ui.form,
                        {items.left_link, items.top_link, items.width_link, items.height_link});
  take_initial_date(s);
  ui.box_btnhoy.set_text("ToolTipText", today_hint(s.fecha().date()));
  show_month(s, s.shown(), Rewrite::kBothFields);
  ui.timer1.set_number("Interval", kClockInterval);
  ui.panta_meses.set_number("BorderStyle", 0);
  ui.panta_annos.set_number("BorderStyle", 0);
  ui.panta_dia.set_number("BorderStyle", 0);
  for (const DayRow& row : ui.box_f) {
    for (const platform::Control& box : row) {
      box.set_flag("backshadow", false);
    }
  }
  if (switch_digit(items.colsem_link) == 0) {
    ui.box_lblsem.set_flag("Visible", false);
    for (const DayRow& row : ui.box_f) {
      row[kWeekBox - 1].set_flag("Visible", false);
    }
  }
  vismarc::show_own_pointer(ui.form);
  ui.form.activate_window(1);
  ui.form.refresh();
  ui.campo3.set_focus();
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
