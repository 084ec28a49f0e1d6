// The navigation row (previous month, title, next month), "Hoy", and the hover
// of the push buttons.

#include <optional>

#include "calendar/calendar.h"
#include "vismarc/formrt/runtime.h"

namespace calendar {
namespace {

// One month back (step -1) or forward (+1) across year ends. The day is kept,
// even where the new month is shorter: the grid works from month and year only,
// and the user still picks the day. A caller's month outside 1 to 12 does not
// wrap: above 12 it stays as it is, 00 steps on as a number (back to -1, which
// FECHA-LINK's digits hold as 01).
void step_month(Calendar& s, int step) {
  const engine::YearMonth shown = s.shown();
  const int month = static_cast<int>(shown.month());
  engine::YearMonth to = shown;
  if (shown.month().ok()) {
    to = step < 0 ? shown.previous() : shown.next();
  } else if (month < kMonths) {
    to = engine::YearMonth{shown.year(), engine::Month{month + step}};
  }
  show_month(s, to, Rewrite::kBothFields);
}

}  // namespace

void previous_month(Calendar& s, Args&) {
  step_month(s, -1);
}
void next_month(Calendar& s, Args&) {
  step_month(s, +1);
}

// Day view -> month panel -> year panel. The year panel covers the title, so
// the way back from it is choosing a year or "Hoy".
void open_month_or_year_panel(Calendar& s, Args&) {
  if (!s.ui.month_panel.get(platform::panel::visible)) {
    s.ui.month_panel.set(platform::panel::visible, true);
    s.ui.year_panel.set(platform::panel::visible, false);
    mark_shown_month(s);
    return;
  }
  s.ui.month_panel.set(platform::panel::visible, false);
  s.ui.year_panel.set(platform::panel::visible, true);
  llenar_annos(s);
}

// Shows today's month with today marked; the user still picks the day. The
// month button is marked although the panel is closed, so that INFO1 opens it
// in step too.
void go_to_today(Calendar& s, Args&) {
  s.ui.month_panel.set(platform::panel::visible, false);
  s.ui.year_panel.set(platform::panel::visible, false);
  const std::optional<std::int32_t> today = platform::clock_today();
  if (!today) {
    return;
  }
  const engine::Date d = engine::Date::from_yyyymmdd(*today);
  s.fecha_marca = d;
  s.fecha().store(d);
  s.anno_base = static_cast<int>(d.year());
  show_month(s, d.year_month(), Rewrite::kBothFields);
}

void highlight_button(Calendar&, const platform::Control& box) {
  box.set(platform::box::frontcolor, platform::kButtonFace);
}

void restore_button(Calendar&, const platform::Control& box) {
  box.set(platform::box::frontcolor, kRestingFace);
}

}  // namespace calendar
