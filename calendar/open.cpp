// Opening the dialog and cancelling it with Esc.

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "platform/runtime.h"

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
  s.anno_base = s.fecha_marca.year;
}

void fill_holders(Calendar& s) {
  const int month = s.shown_month();
  const int year = s.shown_year();
  s.campo1.set_number("Text", month);
  s.campo2.set_number("Text", year);
  s.scroll1.set_number("Value", month);
  s.scroll2.set_number("Value", year);
  // The scroll bars' Change handlers write INFO1 and mark the month, but only
  // when the value differs from the designed one (January, 2014).
  s.info1.set_text("Caption", engine::month_name_field(month));
  mark_shown_month(s);
}

std::string today_hint(const engine::Date& d) {
  char text[32];
  std::snprintf(text, sizeof text, "Ir a Hoy %02d/%02d/%04d ", d.day % 100, d.month % 100,
                d.year % 10000);
  return text;
}

}  // namespace

void open_form(Calendar& s, Args&) {
  s.drag = {};
  apply_switch(s.btntoday_link, s.box_btnhoy);
  apply_switch(s.time_link, s.hora);
  apply_switch(s.date_link, s.campo_fecha);
  vismarc::place_dialog(s.form, {s.left_link, s.top_link, s.width_link, s.height_link});
  take_initial_date(s);
  fill_holders(s);
  s.box_btnhoy.set_text("ToolTipText", today_hint(s.fecha().date()));
  paint_month_grid(s);
  s.timer1.set_number("Interval", kClockInterval);
  write_title(s);
  s.panta_meses.set_number("BorderStyle", 0);
  s.panta_annos.set_number("BorderStyle", 0);
  s.panta_dia.set_number("BorderStyle", 0);
  for (const auto& row : s.box_f) {
    for (const platform::Control& box : row) {
      box.set_flag("backshadow", false);
    }
  }
  if (switch_digit(s.colsem_link) == 0) {
    s.box_lblsem.set_flag("Visible", false);
    for (const auto& row : s.box_f) {
      row[kWeekBox - 1].set_flag("Visible", false);
    }
  }
  vismarc::show_own_pointer(s.form);
  s.form.activate_window(1);
  s.form.refresh();
  s.campo3.set_focus();
}

void cancel_on_esc(Calendar& s, Args& args) {
  if (args.key_code != kEsc) {
    return;
  }
  cancel_on_close(s, args);
}

void cancel_on_close(Calendar& s, Args&) {
  engine::DigitsRef{s.num_sem_link.bytes()}.store(0);
  s.form.end_form();
}

void write_title(Calendar& s) {
  s.box_info.set_text("caption", engine::month_title(s.shown_month(), s.shown_year()));
}

void mark_shown_month(Calendar& s) {
  const int month = s.shown_month();
  if (month == s.marked_month) {
    return;
  }
  if (const platform::Control* old = s.month_button(s.marked_month)) {
    paint_normal(*old);
  }
  const platform::Control* now = s.month_button(month);
  if (now) {
    paint_selected(*now);
  }
  s.marked_month = now ? month : 0;
}

}  // namespace calendar
