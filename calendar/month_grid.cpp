// Painting the month on display onto the day boxes.

#include <string_view>

#include "calendar/calendar.h"
#include "engine/month_grid.h"

namespace calendar {
namespace {

// DIA-SEM-LINK of a month the grid cannot paint: no weekday.
constexpr int kNoWeekday = 9;

// The caption colour of each kind of box.
platform::Colour caption_colour(engine::BoxKind kind) {
  switch (kind) {
    case engine::BoxKind::kDay:
      return vismarc::kNormalCaption;
    case engine::BoxKind::kSunday:
      return 0x0000FF;  // red
    case engine::BoxKind::kMarked:
      return vismarc::kSelectedFace;  // the selection's blue
    case engine::BoxKind::kOtherMonth:
      break;
  }
  return 0x808080;  // grey
}

void set_caption(const platform::Control& box, int number) {
  const engine::Caption c = engine::two_char_caption(number);
  box.set(platform::box::caption, std::string_view{c.data(), c.size()});
}

}  // namespace

// A year outside 1700 to 2300 or a month outside 1 to 12 paints nothing: the
// boxes keep what they show, DIA-SEM-LINK becomes 9 and the date field gets the
// focus. No day can be picked from such a grid then, since the boxes no longer
// show the month on display.
void paint_month_grid(Calendar& s) {
  const std::optional<engine::MonthGrid> g = engine::month_grid(s.shown(), s.fecha_marca);
  engine::DigitsRef dia_sem{s.items.dia_sem_link.bytes()};
  if (!g) {
    dia_sem.store(kNoWeekday);
    s.grid.reset();
    s.ui.date_field.set_focus();
    return;
  }
  // Every box gets its caption below, all of them within this handler, so the
  // grid is never drawn half old and half new.
  for (int r = 0; r < kRows; ++r) {
    const DayRow& row = s.ui.day_boxes[r];
    for (int c = 0; c < kDaysPerRow; ++c) {
      const engine::GridBox& box = g->days[r][c];
      set_caption(row[c], box.number);
      row[c].set(platform::box::forecolor, caption_colour(box.kind));
    }
    set_caption(row[kWeekBox - 1], static_cast<int>(g->weeks[r]));
  }
  s.grid = g;
  s.ui.form.accessible_texts_changed();
  dia_sem.store(g->first_weekday.monday_first());
  engine::DigitsRef{s.items.num_sem_link.bytes()}.store(static_cast<int>(g->last_week()));
  s.ui.form.refresh();
  focus_after_paint(s);
}

}  // namespace calendar
