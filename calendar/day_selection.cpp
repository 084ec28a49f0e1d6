// Picking a day of the grid, and the day boxes' hover.

#include "calendar/calendar.h"
#include "engine/date.h"

namespace calendar {
namespace {

// Elements 1 to 7 of a row are its days; element 8 is the row's week.
bool is_day_box(int row, int element) {
  return row >= 1 && row <= kRows && element >= 1 && element <= kDaysPerRow;
}

// The day of the month on display at (row, element), both 1-based, or 0 for a
// week box, another month's day or an element outside the row.
int day_at(const Calendar& s, int row, int element) {
  return is_day_box(row, element) ? s.grid_days[row - 1][element - 1] : 0;
}

// The pick takes the month and year from the entry fields, which every handler
// keeps on the month on display. False when there is no day at the box.
bool pick(Calendar& s, int row, int element) {
  const int day = day_at(s, row, element);
  if (day < 1) {
    return false;
  }
  engine::DdMmYyyy f = s.fecha();
  f.day.store(day);
  f.month.store(s.campo1.number("Text"));
  f.year.store(s.campo2.number("Text"));
  s.campo3.set_text("Text", s.fecha_link.text());
  const int week = engine::iso_week(f.date());
  engine::DigitsRef{s.num_sem_link.bytes()}.store(week);
  s.campo4.set_number("Text", week);
  s.campo3.set_focus();
  return true;
}

const platform::Control* day_box(const Calendar& s, int row, int element) {
  return is_day_box(row, element) ? &s.box_f[row - 1][element - 1] : nullptr;
}

}  // namespace

void pick_day(Calendar& s, int row, int element) {
  pick(s, row, element);
}

void pick_day_and_close(Calendar& s, int row, int element) {
  if (pick(s, row, element)) {
    s.form.end_form();
  }
}

// Grey days light up too; the week boxes never do.
void highlight_day(Calendar& s, int row, int element) {
  if (const platform::Control* box = day_box(s, row, element)) {
    box->set_colour("frontcolor", kHoverFace);
    box->set_flag("backshadow", true);
  }
}

void restore_day(Calendar& s, int row, int element) {
  if (const platform::Control* box = day_box(s, row, element)) {
    box->set_colour("frontcolor", kRestingFace);
    box->set_flag("backshadow", false);
  }
}

}  // namespace calendar
