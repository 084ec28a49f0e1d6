// Picking a day of the grid, and the day boxes' hover.

#include <optional>
#include <utility>

#include "calendar/calendar.h"
#include "engine/date.h"
#include "engine/digits.h"
#include "engine/month_grid.h"

namespace calendar {
namespace {

// Elements 1 to 7 of a row are its days; element 8 is the row's week.
bool is_day_box(int row, int element) {
  return row >= 1 && row <= kRows && element >= 1 && element <= kDaysPerRow;
}

// The pick is a day of the month on display. The boxes can lag behind it: a
// scroll bar's Change moves the month and leaves the repaint to the release of
// its button, which a turn of the wheel over the bar never brings. A click on
// such a grid repaints it rather than pick a day of another month. False when
// nothing was picked: a week box, another month's day, or no month on the boxes.
bool pick(Calendar& s, int row, int element) {
  if (!s.grid || !is_day_box(row, element)) {
    return false;
  }
  const engine::MonthGrid& boxes = *s.grid;
  const std::optional<engine::Day> day = boxes.day_of_month(row - 1, element - 1);
  if (!day) {
    return false;
  }
  const engine::YearMonth shown = s.shown();
  if (shown != boxes.month) {
    paint_month_grid(s);
    s.grid_caught_up = true;
    return false;
  }
  const engine::Date date{shown.year(), shown.month(), *day};
  s.fecha().store(date);
  s.ui.campo3.set_text("Text", s.items.fecha_link.text());
  const int week = static_cast<int>(engine::iso_week(date));
  engine::DigitsRef{s.items.num_sem_link.bytes()}.store(week);
  describe_days(s);  // the day picked is the one selected now
  s.ui.campo4.set_number("Text", week);
  s.ui.campo3.set_focus();
  return true;
}

const platform::Control* day_box(const Calendar& s, int row, int element) {
  return is_day_box(row, element) ? &s.ui.box_f[row - 1][element - 1] : nullptr;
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
    s.ui.form.end_form();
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
