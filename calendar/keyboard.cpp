// Keyboard mode: each key runs the handler of the click it stands for.

#include "calendar/keyboard.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "calendar/calendar.h"

namespace calendar {
namespace {

namespace key = platform::key;

// What covers the grid.
enum class View { kDays, kMonthPanel, kYearPanel };

View view_of(const Calendar& s) {
  if (s.ui.year_panel.get(platform::panel::visible)) return View::kYearPanel;
  if (s.ui.month_panel.get(platform::panel::visible)) return View::kMonthPanel;
  return View::kDays;
}

// The stops of a view in Tab order, as they lie from the top; "Hoy" only
// where it shows. The year panel covers the navigation row.
struct Order {
  std::array<Stop, 5> stops{};
  int count = 0;
  std::span<const Stop> all() const { return {stops.data(), static_cast<std::size_t>(count)}; }
};

Order order_of(const Calendar& s, View view) {
  Order o;
  const auto add = [&o](Stop stop) { o.stops[static_cast<std::size_t>(o.count++)] = stop; };
  if (view == View::kYearPanel) {
    add(Stop::kPageUp);
    add(Stop::kPageDown);
    add(Stop::kYears);
  } else {
    add(Stop::kPageLeft);
    add(Stop::kTitle);
    add(Stop::kPageRight);
    add(view == View::kMonthPanel ? Stop::kMonths : Stop::kGrid);
  }
  if (s.ui.today_box.get(platform::control::visible)) add(Stop::kHoy);
  return o;
}

// The stop a view opens on: what lies over the grid.
Stop central(View view) {
  switch (view) {
    case View::kMonthPanel:
      return Stop::kMonths;
    case View::kYearPanel:
      return Stop::kYears;
    case View::kDays:
      break;
  }
  return Stop::kGrid;
}

// A panel's focus starts on its marked button: the month on display, the
// year of the marked date (else the year on display, else the page's first
// labelled year).
void enter(Calendar& s, Stop stop) {
  s.keys.stop = stop;
  if (stop == Stop::kMonths) {
    const engine::Month m = s.shown().month();
    s.keys.month = m.ok() ? static_cast<int>(m) : 1;
  } else if (stop == Stop::kYears) {
    s.keys.year_button = 2;
    for (const int wanted :
         {static_cast<int>(s.fecha_marca.year()), static_cast<int>(s.shown().year())}) {
      for (int j = 1; j <= kYearButtons; ++j) {
        if (s.ui.year_buttons[static_cast<std::size_t>(j - 1)].number(platform::box::caption) ==
            wanted) {
          s.keys.year_button = j;
          return;
        }
      }
    }
  }
}

// A click elsewhere may have opened or closed a panel since the last key.
void follow_view(Calendar& s, const Order& order, View view) {
  const auto stops = order.all();
  if (std::find(stops.begin(), stops.end(), s.keys.stop) == stops.end()) enter(s, central(view));
}

// The day the focus is on in the grid: the day of FECHA-LINK, within the month
// on display (a page step keeps 31 in February).
engine::Date focus_date(Calendar& s) {
  const engine::YearMonth shown = s.shown();
  const int day =
      std::clamp(static_cast<int>(s.fecha().day.value()), 1, engine::month_length(shown));
  return engine::Date{shown.year(), shown.month(), engine::Day{day}};
}

// Where `day` of the painted month is, 1-based; none when it is not painted.
struct Place {
  int row;
  int element;
};
std::optional<Place> place_of(const Calendar& s, engine::Day day) {
  if (!s.grid) return std::nullopt;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kDaysPerRow; ++c) {
      if (s.grid->day_of_month(r, c) == day) return Place{r + 1, c + 1};
    }
  }
  return std::nullopt;
}

// The boxes lag behind the month on display after a turn of the wheel over a
// scroll bar, which no release over the bar follows: a key works on the month
// on display, so it first repaints them as that release would.
bool grid_in_step(Calendar& s) {
  if (s.grid && s.grid->month != s.shown()) {
    Args none;
    repaint_on_release(s, none);
  }
  return s.grid.has_value() && s.grid->month == s.shown();
}

const platform::Control* focus_control(Calendar& s) {
  switch (s.keys.stop) {
    case Stop::kGrid: {
      if (!s.grid || s.grid->month != s.shown()) return nullptr;
      const std::optional<Place> at = place_of(s, focus_date(s).day());
      return at ? &s.ui.day_boxes[at->row - 1][at->element - 1] : nullptr;
    }
    case Stop::kPageLeft:
      return &s.ui.previous_month_box;
    case Stop::kTitle:
      return &s.ui.title_box;
    case Stop::kPageRight:
      return &s.ui.next_month_box;
    case Stop::kMonths:
      return &s.ui.month_buttons[static_cast<std::size_t>(s.keys.month - 1)];
    case Stop::kYears:
      return &s.ui.year_buttons[static_cast<std::size_t>(s.keys.year_button - 1)];
    case Stop::kPageUp:
      return &s.ui.earlier_years_box;
    case Stop::kPageDown:
      return &s.ui.later_years_box;
    case Stop::kHoy:
      return &s.ui.today_box;
  }
  return nullptr;
}

void show_focus(Calendar& s) {
  if (const platform::Control* c = focus_control(s)) c->set_focus();
}

// --- The grid.

// Day `day` of `month`, or its last day when the month is shorter.
engine::Date clamped_day(engine::YearMonth month, int day) {
  return engine::Date{month.year(), month.month(),
                      engine::Day{std::min(day, engine::month_length(month))}};
}

// `step` days from `from`, at most a week: it lands in its month or a neighbour.
engine::Date days_from(engine::Date from, int step) {
  const engine::YearMonth ym = from.year_month();
  const int to = static_cast<int>(from.day()) + step;
  if (to < 1) {
    const engine::YearMonth before = ym.previous();
    return engine::Date{before.year(), before.month(),
                        engine::Day{to + engine::month_length(before)}};
  }
  if (to > engine::month_length(ym)) {
    const engine::YearMonth after = ym.next();
    return engine::Date{after.year(), after.month(), engine::Day{to - engine::month_length(ym)}};
  }
  return engine::Date{ym.year(), ym.month(), engine::Day{to}};
}

// The same day `step` years on, or the last of its month (29 February).
engine::Date years_from(engine::Date from, int step) {
  const engine::YearMonth ym = from.year_month();
  return clamped_day(
      engine::YearMonth{engine::Year{static_cast<int>(ym.year()) + step}, ym.month()},
      static_cast<int>(from.day()));
}

// The day a key moves to from `from`; none for a key that moves no day, or
// that would leave the years the grid shows.
std::optional<engine::Date> day_for_key(engine::Date from, int code, bool shift) {
  const engine::YearMonth ym = from.year_month();
  const int day = static_cast<int>(from.day());
  std::optional<engine::Date> to;
  switch (code) {
    case key::kLeft:
      to = days_from(from, -1);
      break;
    case key::kRight:
      to = days_from(from, +1);
      break;
    case key::kUp:
      to = days_from(from, -7);
      break;
    case key::kDown:
      to = days_from(from, +7);
      break;
    case key::kPageUp:
      to = shift ? years_from(from, -1) : clamped_day(ym.previous(), day);
      break;
    case key::kPageDown:
      to = shift ? years_from(from, +1) : clamped_day(ym.next(), day);
      break;
    case key::kHome:
      to = clamped_day(ym, 1);
      break;
    case key::kEnd:
      to = clamped_day(ym, 31);
      break;
    default:
      return std::nullopt;
  }
  if (!engine::weekday_rule_covers(to->year())) return std::nullopt;
  return to;
}

// The month arrows for a neighbouring month, as the user would click them;
// a year away, the month and year as the year and month panels leave them.
void show_month_of(Calendar& s, engine::YearMonth to) {
  const engine::YearMonth shown = s.shown();
  Args none;
  if (to == shown.next()) {
    next_month(s, none);
  } else if (to == shown.previous()) {
    previous_month(s, none);
  } else if (to != shown) {
    show_month(s, to, Rewrite::kBothFields);
  }
}

bool is_grid_key(int code) {
  switch (code) {
    case key::kLeft:
    case key::kRight:
    case key::kUp:
    case key::kDown:
    case key::kPageUp:
    case key::kPageDown:
    case key::kHome:
    case key::kEnd:
      return true;
    default:
      return false;
  }
}

// A key on the grid: the same clicks as the mouse, month arrows and the day.
// At the range's ends the key does nothing, and is taken all the same.
bool move_in_grid(Calendar& s, int code, bool shift) {
  if (!is_grid_key(code)) return false;
  if (!grid_in_step(s)) return true;
  const std::optional<engine::Date> to = day_for_key(focus_date(s), code, shift);
  if (!to) return true;
  show_month_of(s, to->year_month());
  if (const std::optional<Place> at = place_of(s, to->day())) pick_day(s, at->row, at->element);
  return true;
}

void pick_in_grid(Calendar& s) {
  if (!grid_in_step(s)) return;
  if (const std::optional<Place> at = place_of(s, focus_date(s).day())) {
    pick_day_and_close(s, at->row, at->element);
  }
}

// --- The panels: the arrows move the focus only; Return chooses.

// Four buttons to a row in both panels.
constexpr int kPanelColumns = 4;

std::optional<int> button_step(int code) {
  switch (code) {
    case key::kLeft:
      return -1;
    case key::kRight:
      return +1;
    case key::kUp:
      return -kPanelColumns;
    case key::kDown:
      return +kPanelColumns;
    default:
      return std::nullopt;
  }
}

// Moves `button` (1 to 12) by the key; Home and End go to the ends.
bool move_button(int& button, int code) {
  if (code == key::kHome || code == key::kEnd) {
    button = code == key::kHome ? 1 : 12;
    return true;
  }
  const std::optional<int> step = button_step(code);
  if (!step) return false;
  const int to = button + *step;
  if (to >= 1 && to <= 12) button = to;
  return true;
}

bool move_in_years(Calendar& s, int code) {
  Args none;
  if (code == key::kPageUp) {
    page_years_back(s, none);
    return true;
  }
  if (code == key::kPageDown) {
    page_years_forward(s, none);
    return true;
  }
  return move_button(s.keys.year_button, code);
}

// --- Return and Space.

void activate(Calendar& s) {
  Args none;
  switch (s.keys.stop) {
    case Stop::kGrid:
      pick_in_grid(s);
      return;
    case Stop::kPageLeft:
      previous_month(s, none);
      return;
    case Stop::kPageRight:
      next_month(s, none);
      return;
    case Stop::kTitle:
      open_month_or_year_panel(s, none);
      enter(s, central(view_of(s)));  // into the panel just opened
      return;
    case Stop::kMonths:
      choose_month(s, s.keys.month);
      enter(s, Stop::kGrid);
      return;
    case Stop::kYears:
      choose_year(s, s.keys.year_button);
      enter(s, Stop::kMonths);
      return;
    case Stop::kPageUp:
      page_years_back(s, none);
      return;
    case Stop::kPageDown:
      page_years_forward(s, none);
      return;
    case Stop::kHoy:
      go_to_today(s, none);
      return;
  }
}

void tab(Calendar& s, const Order& order, bool back) {
  const auto stops = order.all();
  const auto at = std::find(stops.begin(), stops.end(), s.keys.stop);
  const int i = static_cast<int>(at - stops.begin());
  const int n = order.count;
  enter(s, stops[static_cast<std::size_t>((i + (back ? n - 1 : 1)) % n)]);
}

}  // namespace

// The focus mark is drawn only where the caller asked for keys: without them
// nothing on the screen changes.
void open_keyboard(Calendar& s) {
  s.keys.on = vismarc::keyboard_asked(s.items.teclado_link);
  if (!s.keys.on) return;
  s.ui.form.set(platform::form::focus_mark, true);
  show_focus(s);
}

void focus_after_pick(Calendar& s, int row, int element) {
  if (!s.keys.on) {
    s.ui.date_field.set_focus();
    return;
  }
  s.keys.stop = Stop::kGrid;
  s.ui.day_boxes[row - 1][element - 1].set_focus();
}

void focus_after_paint(Calendar& s) {
  if (s.keys.on && s.keys.stop == Stop::kGrid) show_focus(s);
}

// Keys with Control or Alt held are left to others (Alt+F4 to the window
// system).
void move_by_key(Calendar& s, Args& args) {
  if (!s.keys.on || (args.shift & (platform::kControlHeld | platform::kAltHeld)) != 0) return;
  const bool shift = (args.shift & platform::kShiftHeld) != 0;
  const View view = view_of(s);
  const Order order = order_of(s, view);
  follow_view(s, order, view);
  bool taken = true;
  switch (args.key_code) {
    case key::kTab:
      tab(s, order, shift);
      break;
    case key::kReturn:
    case key::kSpace:
      activate(s);
      break;
    default:
      switch (s.keys.stop) {
        case Stop::kGrid:
          taken = move_in_grid(s, args.key_code, shift);
          break;
        case Stop::kMonths:
          taken = move_button(s.keys.month, args.key_code);
          break;
        case Stop::kYears:
          taken = move_in_years(s, args.key_code);
          break;
        default:
          taken = false;
          break;
      }
      break;
  }
  if (!taken) return;
  args.key_code = 0;
  show_focus(s);
}

}  // namespace calendar
