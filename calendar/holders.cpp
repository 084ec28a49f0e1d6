// The column of holders beyond the designed width: the month and year entry
// fields over their scroll bars, and the month's name.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "engine/names.h"
#include "platform/runtime.h"

namespace calendar {
namespace {

constexpr int kFirstScrollYear = 1900;
constexpr int kLastScrollYear = 2299;

// Only a text of blanks, a sign, digits and a fraction can be read as a
// number; the runtime has reported any other when it was read, so a refusal
// needs a report of its own only for these.
bool reads_as_number(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos &&
         text.find_first_not_of(" +-.0123456789") == std::string_view::npos;
}

// What the user typed, when it is a number within lo..hi. Anything else is
// reported (an emptied field silently) and the field gets the number on
// display back, since the day pick and the scroll bars' Change handlers read
// the month and year from these fields.
std::optional<int> typed_number(const platform::Control& field, int lo, int hi, int on_display,
                                const char* what,
                                platform::Where where = platform::Where::current()) {
  const std::string text = field.text("Text");
  if (text.find_first_not_of(' ') != std::string::npos) {
    const std::int64_t value = field.number("Text");
    if (value >= lo && value <= hi) {
      return static_cast<int>(value);
    }
    if (reads_as_number(text)) {
      platform::report_failure("F-CALENDARIO",
                               std::string(what) + " " + text + " is outside " +
                                   std::to_string(lo) + " to " + std::to_string(hi) +
                                   "; the month on display stays",
                               where);
    }
  }
  field.set_number("Text", on_display);
  return std::nullopt;
}

}  // namespace

void month_typed(Calendar& s, Args&) {
  const std::optional<int> month = typed_number(s.campo1, 1, kMonths, s.shown_month(), "month");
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
  const std::optional<int> year =
      typed_number(s.campo2, kFirstScrollYear, kLastScrollYear, s.shown_year(), "year");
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
