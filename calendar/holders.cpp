// The column of holders beyond the designed width: the month and year entry
// fields over their scroll bars, and the month's name.

#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "vismarc/formrt/runtime.h"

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
// display back, in step with the other mirrors again.
std::optional<int> typed_number(const platform::Control& field, int lo, int hi, int on_display,
                                const char* what,
                                platform::Where where = platform::Where::current()) {
  const std::string text = field.get(platform::text_box::text);
  if (text.find_first_not_of(' ') != std::string::npos) {
    const std::int64_t value = field.number(platform::text_box::text);
    if (value >= lo && value <= hi) {
      return static_cast<int>(value);
    }
    if (reads_as_number(text)) {
      platform::report_failure(program.name(),
                               std::string(what) + " " + text + " is outside " +
                                   std::to_string(lo) + " to " + std::to_string(hi) +
                                   "; the month on display stays",
                               where);
    }
  }
  field.set_number(platform::text_box::text, on_display);
  return std::nullopt;
}

}  // namespace

// A number typed as the one on display keeps its text ("04" for April): the
// field is written afresh only when the month changes.
void month_typed(Calendar& s, Args&) {
  const engine::YearMonth shown = s.shown();
  const std::optional<int> month =
      typed_number(s.ui.month_field, 1, kMonths, static_cast<int>(shown.month()), "month");
  if (!month) {
    return;
  }
  show_month(s, engine::YearMonth{shown.year(), engine::Month{*month}});
}

void year_typed(Calendar& s, Args&) {
  const engine::YearMonth shown = s.shown();
  const std::optional<int> year = typed_number(s.ui.year_field, kFirstScrollYear, kLastScrollYear,
                                               static_cast<int>(shown.year()), "year");
  if (!year) {
    return;
  }
  show_month(s, engine::YearMonth{engine::Year{*year}, shown.month()});
}

// Shows the month panel over whatever is shown; nothing else changes.
void show_month_panel(Calendar& s, Args&) {
  s.ui.month_panel.set(platform::panel::visible, true);
}

}  // namespace calendar
