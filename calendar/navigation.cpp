// The navigation row (previous month, title, next month), "Hoy", and the hover
// of the push buttons.

#include <optional>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "platform/runtime.h"

namespace calendar {
namespace {

// One month back (step -1) or forward (+1) across year ends; a month above 12
// stays as it is. The day is kept, even where the new month is shorter: the
// grid works from month and year only, and the user still picks the day.
void step_month(Calendar& s, int step) {
  engine::DdMmYyyy f = s.fecha();
  int month = s.shown_month();
  int year = s.shown_year();
  if (step < 0) {
    if (month == 1) {
      month = 12;
      --year;
    } else if (month <= kMonths) {
      --month;
    }
  } else {
    if (month == kMonths) {
      month = 1;
      ++year;
    } else if (month <= kMonths) {
      ++month;
    }
  }
  f.month.store(month);
  f.year.store(year);
  mark_shown_month(s);

  // Through the scroll bars: their Change handlers bring the entry fields,
  // INFO1 and the title along, and FECHA-LINK already holds the new month.
  s.scroll1.set_number("Value", s.shown_month());
  s.campo1.set_number("Text", s.scroll1.number("Value"));
  s.info1.set_text("Caption", engine::month_name_field(s.shown_month()));
  f.month.store(s.campo1.number("Text"));
  s.scroll2.set_number("Value", s.shown_year());
  s.campo2.set_number("Text", s.scroll2.number("Value"));
  paint_month_grid(s);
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
  if (!s.panta_meses.flag("Visible")) {
    s.panta_meses.set_flag("Visible", true);
    s.panta_annos.set_flag("Visible", false);
    mark_shown_month(s);
    return;
  }
  s.panta_meses.set_flag("Visible", false);
  s.panta_annos.set_flag("Visible", true);
  llenar_annos(s);
}

// Shows today's month with today marked; the user still picks the day.
void go_to_today(Calendar& s, Args&) {
  s.panta_meses.set_flag("Visible", false);
  s.panta_annos.set_flag("Visible", false);
  const std::optional<std::int32_t> today = platform::clock_today();
  if (!today) {
    return;
  }
  const engine::Date d = engine::Date::from_yyyymmdd(*today);
  s.fecha_marca = d;
  s.fecha().store(d);
  s.campo1.set_number("Text", d.month);
  s.campo2.set_number("Text", d.year);
  s.scroll1.set_number("Value", d.month);
  s.scroll2.set_number("Value", d.year);
  s.anno_base = d.year;
  write_title(s);
  // Marked although the panel is closed, so that INFO1 opens it in step too.
  mark_shown_month(s);
  paint_month_grid(s);
}

void highlight_button(const platform::Control& box) {
  box.set_colour("frontcolor", platform::kButtonFace);
}

void restore_button(const platform::Control& box) {
  box.set_colour("frontcolor", kRestingFace);
}

}  // namespace calendar
