// The month on display: FECHA-LINK holds it, and every mirror follows it from
// there.

#include <utility>

#include "calendar/calendar.h"
#include "engine/names.h"

namespace calendar {
namespace {

bool rewrites_month(Rewrite fields) {
  return fields == Rewrite::kMonthField || fields == Rewrite::kBothFields;
}
bool rewrites_year(Rewrite fields) {
  return fields == Rewrite::kYearField || fields == Rewrite::kBothFields;
}

// Writing a scroll bar's Value raises its Change before the write returns; the
// handlers of those (month_scrolled, year_scrolled) see this flag and return,
// as everything they would write is written here.
class ShowingMonth {
 public:
  explicit ShowingMonth(Calendar& s) : s_(s), was_(std::exchange(s.showing_month, true)) {}
  ~ShowingMonth() { s_.showing_month = was_; }
  ShowingMonth(const ShowingMonth&) = delete;
  ShowingMonth& operator=(const ShowingMonth&) = delete;

 private:
  Calendar& s_;
  bool was_;
};

}  // namespace

void mirror_month(Calendar& s, engine::YearMonth month, Rewrite fields) {
  const engine::YearMonth before = s.shown();
  s.fecha().store(month);
  const engine::YearMonth shown = s.shown();  // as the digits hold it: the year 10000 is 0000
  const int m = static_cast<int>(shown.month());
  const int y = static_cast<int>(shown.year());
  const ShowingMonth showing(s);
  s.ui.month_bar.set(platform::scroll_bar::value, m);
  s.ui.year_bar.set(platform::scroll_bar::value, y);
  // A field keeps a number typed into it while its part stays (see Rewrite).
  if (shown.month() != before.month() || rewrites_month(fields)) {
    s.ui.month_field.set_number(platform::text_box::text, m);
  }
  if (shown.year() != before.year() || rewrites_year(fields)) {
    s.ui.year_field.set_number(platform::text_box::text, y);
  }
  s.ui.month_name.set(platform::label::caption, engine::month_name_field(shown.month()));
  s.ui.title_box.set(platform::box::caption, engine::month_title(shown));
  mark_shown_month(s);
}

void show_month(Calendar& s, engine::YearMonth month, Rewrite fields) {
  mirror_month(s, month, fields);
  paint_month_grid(s);
}

void mark_shown_month(Calendar& s) {
  const engine::Month month = s.shown().month();
  if (month == s.marked_month) {
    return;
  }
  if (s.marked_month) {
    paint_normal(*s.month_button(*s.marked_month));
  }
  const platform::Control* now = s.month_button(month);
  if (now) {
    paint_selected(*now);
    s.marked_month = month;
  } else {
    s.marked_month.reset();
  }
}

// The scroll bars' Change handlers run when the user moves a bar; the grid
// waits for the release of the mouse button (repaint_on_release).
void month_scrolled(Calendar& s, Args&) {
  if (s.showing_month) {
    return;
  }
  mirror_month(
      s, engine::YearMonth{
             s.shown().year(),
             engine::Month{static_cast<int>(s.ui.month_bar.get(platform::scroll_bar::value))}});
}

void year_scrolled(Calendar& s, Args&) {
  if (s.showing_month) {
    return;
  }
  mirror_month(s,
               engine::YearMonth{
                   engine::Year{static_cast<int>(s.ui.year_bar.get(platform::scroll_bar::value))},
                   s.shown().month()});
}

void repaint_on_release(Calendar& s, Args&) {
  paint_month_grid(s);
}

}  // namespace calendar
