// The column of holders beyond the designed width: the month and year entry
// fields over their scroll bars, and the month's name.

#include <optional>
#include <string>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "platform/runtime.h"

namespace calendar {
namespace {

constexpr int kFirstScrollYear = 1900;
constexpr int kLastScrollYear = 2299;

// What the user typed, when it is a number within lo..hi. A text that is not a
// number is reported by the runtime's read; a number out of range is reported
// here. Either way the month on display stays. An emptied field changes
// nothing either, silently.
std::optional<int> typed_number(const platform::Control& field, int lo, int hi, const char* what,
                                platform::Where where = platform::Where::current()) {
  const std::string text = field.text("Text");
  if (text.find_first_not_of(' ') == std::string::npos) {
    return std::nullopt;
  }
  const std::int64_t value = field.number("Text");
  const bool not_a_number = text.find_first_not_of(" 0123456789") != std::string::npos;
  if (value >= lo && value <= hi) {
    return static_cast<int>(value);
  }
  if (!(value == 0 && not_a_number))
    platform::report_failure("F-CALENDARIO",
                             std::string(what) + " " + text + " is outside " + std::to_string(lo) +
                                 " to " + std::to_string(hi) + "; the month on display stays",
                             where);
  return std::nullopt;
}

}  // namespace

void month_typed(Calendar& s, Args&) {
  const std::optional<int> month = typed_number(s.campo1, 1, kMonths, "month");
  if (!month) {
    return;
  }
  engine::DdMmYyyy f = s.fecha();
  f.month.store(*month);
  s.scroll1.set_number("Value", *month);
  s.info1.set_text("Caption", engine::month_name_field(*month));
  f.year.store(s.scroll2.number("Value"));
  mark_shown_month(s);
  paint_month_grid(s);
}

void year_typed(Calendar& s, Args&) {
  const std::optional<int> year = typed_number(s.campo2, kFirstScrollYear, kLastScrollYear, "year");
  if (!year) {
    return;
  }
  s.fecha().year.store(*year);
  s.scroll2.set_number("Value", *year);
  write_title(s);
  paint_month_grid(s);
}

// The scroll bars' Change handlers run also inside other handlers' writes of
// Value; they refresh the field, INFO1 and the title, but leave the grid to
// the release of the mouse button (repaint_on_release) or to the writer.
void month_scrolled(Calendar& s, Args&) {
  s.campo1.set_number("Text", s.scroll1.number("Value"));
  s.fecha().month.store(s.campo1.number("Text"));
  s.info1.set_text("Caption", engine::month_name_field(s.shown_month()));
  write_title(s);
  mark_shown_month(s);
}

// When the month bar and the month field differ, the field has the last word.
void year_scrolled(Calendar& s, Args&) {
  s.campo2.set_number("Text", s.scroll2.number("Value"));
  engine::DdMmYyyy f = s.fecha();
  f.year.store(s.campo2.number("Text"));
  f.month.store(s.scroll1.number("Value"));
  f.month.store(s.campo1.number("Text"));
  s.info1.set_text("Caption", engine::month_name_field(s.shown_month()));
  write_title(s);
  mark_shown_month(s);
}

void repaint_on_release(Calendar& s, Args&) {
  paint_month_grid(s);
}

// Shows the month panel over whatever is shown; nothing else changes.
void show_month_panel(Calendar& s, Args&) {
  s.panta_meses.set_flag("Visible", true);
}

}  // namespace calendar
