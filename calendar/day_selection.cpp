// Picking a day of the grid, and the day boxes' hover.

#include <utility>

#include "calendar/calendar.h"
#include "engine/date.h"
#include "engine/digits.h"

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
// keeps on the month on display. The boxes can lag behind them: a scroll bar's
// Change moves the fields and leaves the repaint to the release of its button,
// which a turn of the wheel over the bar never brings. A click on such a grid
// repaints it rather than pick a day of another month. False when nothing was
// picked.
bool pick(Calendar& s, int row, int element) {
  const int day = day_at(s, row, element);
  if (day < 1) {
    return false;
  }
  const engine::Date date{static_cast<int>(engine::Digits<4>(s.campo2.number("Text")).value()),
                          static_cast<int>(engine::Digits<2>(s.campo1.number("Text")).value()),
                          day};
  if (engine::Date{date.year, date.month, 1} != s.grid_month) {
    paint_month_grid(s);
    s.grid_caught_up = true;
    return false;
  }
  s.fecha().store(date);
  s.campo3.set_text("Text", s.fecha_link.text());
  const int week = engine::iso_week(date);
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
  s.grid_caught_up = false;
  pick(s, row, element);
}

void pick_day_and_close(Calendar& s, int row, int element) {
  if (std::exchange(s.grid_caught_up, false)) {
    return;
  }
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
