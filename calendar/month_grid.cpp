// Painting the month on display onto the day boxes.

#include <string_view>

#include "calendar/calendar.h"
#include "engine/month_grid.h"

namespace calendar {
namespace {

std::string_view caption_text(const engine::Caption& c) {
  return {c.data(), c.size()};
}

// Every caption back to " 0" while the panel is hidden, so that no half-reset
// grid is ever drawn.
void clear_grid(Calendar& s) {
  s.panta_dia.set_flag("Visible", false);
  for (int i = 0; i < kWeekBox; ++i) {
    for (int r = 0; r < kRows; ++r) {
      s.box_f[r][i].set_text("caption", " 0");
    }
  }
  s.panta_dia.set_flag("Visible", true);
}

}  // namespace

// A year outside 1700 to 2300 or a month outside 1 to 12 paints nothing: the
// boxes keep what they show, DIA-SEM-LINK becomes 9 and the date field gets the
// focus. No day can be picked from such a grid then, since the boxes no longer
// show the month on display.
void paint_month_grid(Calendar& s) {
  const engine::Date first{s.shown_year(), s.shown_month(), 1};
  const engine::MonthGrid g = engine::month_grid(first.year, first.month, s.fecha_marca);
  engine::DigitsRef dia_sem{s.dia_sem_link.bytes()};
  if (!g.painted) {
    dia_sem.store(engine::kOutOfRange);
    s.grid_days = {};
    s.grid_month = {};
    s.campo3.set_focus();
    return;
  }
  clear_grid(s);
  for (int r = 0; r < kRows; ++r) {
    const auto& row = s.box_f[r];
    for (int c = 0; c < kDaysPerRow; ++c) {
      const engine::GridBox& box = g.days[r][c];
      row[c].set_text("caption", caption_text(box.caption));
      row[c].set_colour("forecolor", box.colour);
    }
    row[kWeekBox - 1].set_text("caption", caption_text(g.weeks[r]));
  }
  s.grid_days = g.grid_days;
  s.grid_month = first;
  dia_sem.store(g.first_weekday);
  engine::DigitsRef{s.num_sem_link.bytes()}.store(g.last_week);
  s.form.refresh();
}

}  // namespace calendar
