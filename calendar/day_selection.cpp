// Picking a day of the grid, and the day boxes' hover.

#include <optional>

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

// The pick is the day a box shows, of the month and year that the entry
// fields hold. The boxes can lag behind the fields: a scroll bar's Change
// moves the month and leaves the repaint to the release of its button over the
// bar, which a release away from it or a turn of the wheel never brings. The
// day then keeps its number in the month of the fields, and the grid stays as
// it is. A number that month does not have (the 31st of a March left on the
// boxes, with April in the fields) picks nothing: it would hand the caller a
// date that does not exist. False when nothing was picked: a week box, another
// month's day, no month on the boxes, or no such day.
bool pick(Calendar& s, int row, int element) {
  if (!s.grid || !is_day_box(row, element)) {
    return false;
  }
  const std::optional<engine::Day> day = s.grid->day_of_month(row - 1, element - 1);
  if (!day) {
    return false;
  }
  // Stored as FECHA-LINK stores them: the last two and four digits.
  const engine::Digits<2> month{s.ui.month_field.number(platform::text_box::text)};
  const engine::Digits<4> year{s.ui.year_field.number(platform::text_box::text)};
  const engine::Date date{engine::Year{static_cast<int>(year.value())},
                          engine::Month{static_cast<int>(month.value())}, *day};
  if (!date.ok()) {
    return false;
  }
  s.fecha().store(date);
  s.ui.date_field.set(platform::text_box::text, s.items.fecha_link.text());
  const int week = static_cast<int>(engine::iso_week(date));
  engine::DigitsRef{s.items.num_sem_link.bytes()}.store(week);
  s.ui.form.accessible_texts_changed();  // the day picked is the one selected now
  s.ui.week_field.set_number(platform::text_box::text, week);
  focus_after_pick(s, row, element);
  return true;
}

const platform::Control* day_box(const Calendar& s, int row, int element) {
  return is_day_box(row, element) ? &s.ui.day_boxes[row - 1][element - 1] : nullptr;
}

}  // namespace

void pick_day(Calendar& s, int row, int element) {
  pick(s, row, element);
}

void pick_day_and_close(Calendar& s, int row, int element) {
  if (pick(s, row, element)) {
    s.ui.form.end_form();
  }
}

// Grey days light up too; the week boxes never do.
void highlight_day(Calendar& s, int row, int element) {
  if (const platform::Control* box = day_box(s, row, element)) {
    box->set(platform::box::frontcolor, kHoverFace);
    box->set(platform::box::backshadow, true);
  }
}

void restore_day(Calendar& s, int row, int element) {
  if (const platform::Control* box = day_box(s, row, element)) {
    box->set(platform::box::frontcolor, kRestingFace);
    box->set(platform::box::backshadow, false);
  }
}

}  // namespace calendar
