// Random real input on F-CALENDARIO, offscreen: clicks, double clicks, hovers,
// drags, scroll-bar presses, typed numbers and keys, for a table of seeds.
// After every event each holder of the month on display shows the same month
// (FECHA-LINK, CAMPO1/CAMPO2, SCROLL1/SCROLL2, INFO1, the title, the month
// panel's mark) and the grid is that month's as <chrono> lays it out. The
// dialog ends only by a double click on a day of that month or by Esc; then
// the caller's items hold the answer, and the walk goes on in the dialog
// opened again with what came back.

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <QWidget>

#include "calendar/calendar_session.h"
#include "random_input.h"
#include "support/form_driver.h"
#include "tests/platform/form_state.h"
#include "walk.h"

namespace soak {
namespace {

namespace chr = std::chrono;

// Today as the calendar's own tests have it, a Wednesday; the caller's items and
// the colours of the grid are theirs too.
using calendar_test::Caller;
using calendar_test::day_box;
using calendar_test::kBlack;
using calendar_test::kBlue;
using calendar_test::kGrey;
using calendar_test::kRed;
using calendar_test::kToday;
using calendar_test::month_box;
using calendar_test::month_name_field;
using calendar_test::year_box;

struct Seed {
  std::uint32_t seed;
  const char* entry;     // FECHA-LINK of the first open
  const char* switches;  // BTNTODAY, COLSEM, TIME, DATE
  std::int32_t left, top, width, height;
  const char* what;
};

// Wide dialogs show the column of holders, so the scroll bars and entry
// fields get real input too; 300 by 300 is how Tornel opens it (scaled).
const Seed kSeeds[] = {
    {1, "05042023", "1111", 100, 100, 860, 345, "wide"},
    {2, "22090000", "1101", 40, 60, 300, 300, "today_as_tornel_passes_it"},
    {3, "31011900", "1111", 100, 100, 860, 345, "the_scroll_bars_lowest_year"},
    {4, "15122299", "0111", 100, 100, 860, 345, "the_scroll_bars_highest_year_without_hoy"},
    {5, "29022024", "1011", 0, 0, 0, 0, "designed_size_without_week_column"},
    {6, "01012021", "1111", 100, 100, 860, 345, "a_week_53"},
};

void PrintTo(const Seed& s, std::ostream* os) {
  *os << "seed " << s.seed << " from " << s.entry;
}

struct Ymd {
  int year = 0, month = 0, day = 0;
  bool operator==(const Ymd&) const = default;
};

Ymd of_fecha(std::string_view ddmmyyyy) {
  return {digits(ddmmyyyy.substr(4, 4)), digits(ddmmyyyy.substr(2, 2)),
          digits(ddmmyyyy.substr(0, 2))};
}

Ymd of_yyyymmdd(std::int32_t d) {
  return {d / 10000, d / 100 % 100, d % 100};
}

std::string fecha_of(const Ymd& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%04d", d.day % 100, d.month % 100, d.year % 10000);
  return text;
}

// --- <chrono>'s answers

int monday_first(chr::sys_days d) {
  return static_cast<int>(chr::weekday{d}.iso_encoding());
}

// A week belongs to the year of its Thursday.
int iso_week(chr::sys_days d) {
  const chr::sys_days thursday = d + chr::days{4 - monday_first(d)};
  const chr::year y = chr::year_month_day{thursday}.year();
  return static_cast<int>((thursday - chr::sys_days{y / 1 / 1}).count() / 7) + 1;
}

chr::sys_days sys_of(const Ymd& d) {
  return chr::sys_days{chr::year{d.year} / chr::month{static_cast<unsigned>(d.month)} /
                       chr::day{static_cast<unsigned>(d.day)}};
}

struct YearMonth {
  int year = 0, month = 0;
  bool operator==(const YearMonth&) const = default;
};

// The six weeks from the Monday on or before the 1st: captions, caption
// colours, the week of each row, and the weekday of the 1st.
struct Grid {
  std::array<int, 42> captions{};
  std::array<std::int64_t, 42> colours{};
  std::array<int, 6> weeks{};
  int first_weekday = 0;
};

Grid grid_of(YearMonth shown, const Ymd& marca) {
  Grid g;
  const chr::sys_days first = sys_of({shown.year, shown.month, 1});
  g.first_weekday = monday_first(first);
  const chr::sys_days monday = first - chr::days{g.first_weekday - 1};
  for (int k = 0; k < 42; ++k) {
    const chr::year_month_day d{monday + chr::days{k}};
    const Ymd day{static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                  static_cast<int>(static_cast<unsigned>(d.day()))};
    g.captions[k] = day.day;
    if (day.month != shown.month) {
      g.colours[k] = kGrey;
    } else if (day == marca) {
      g.colours[k] = kBlue;
    } else {
      g.colours[k] = k % 7 == 6 ? kRed : kBlack;
    }
  }
  for (int r = 0; r < 6; ++r) g.weeks[r] = iso_week(monday + chr::days{7 * r});
  return g;
}

// Only years the grid paints (1700 to 2300) have a grid.
bool paintable(YearMonth m) {
  return m.year >= 1700 && m.year <= 2300 && m.month >= 1 && m.month <= 12;
}

std::string title_of(YearMonth m) {
  return calendar_test::title(m.month, m.year);
}

// What one event did, as far as the walk can tell from outside.
struct Input {
  std::string text;     // for the log
  std::string clicked;  // the control that got a click (pressed and released on it)
  bool double_click = false;
  bool esc = false;
  bool may_leave_grid_behind = false;          // a scroll bar moved with no release over it
  bool edit_finished = false;                  // CAMPO1/CAMPO2 may have taken a typed text
  std::optional<int> typed_month, typed_year;  // a whole number typed and entered
};

struct Stats {
  int double_click_ends = 0, esc_ends = 0, foreign_ends = 0;
  int picks = 0, grids_behind = 0, year_pages = 0, refusals = 0;
};

// The dialog's state as the walk knows it between events.
struct Model {
  Ymd marca;                 // FECHA-MARCA: set at open and by "Hoy"
  int anno_base = 0;         // the year page's reference year
  int day = 0;               // the day digits of FECHA-LINK
  YearMonth painted;         // the month the boxes show
  bool grid_behind = false;  // a scroll bar moved the month without a repaint
  bool refused = false;      // the last paint refused a year out of range
};

class CalendarWalk : public Walk {
 public:
  CalendarWalk(const Seed& seed, Caller& caller, form_test::ErrorLog& errors)
      : Walk(seed.seed, seed.what, caller.fecha), seed_(seed), caller_(caller), errors_(errors) {}

  void run(int events) {
    caller_.set_fecha(seed_.entry);
    caller_.set_switches(seed_.switches);
    caller_.set_place(seed_.left, seed_.top, seed_.width, seed_.height);
    open_until_spent("F-CALENDARIO", events);
  }

  // What the walk went through, so that a run shows it reached the states
  // that matter: "400 events, 21 opens: ...".
  std::string summary() const {
    return counts() + std::to_string(stats_.double_click_ends) +
           " ended by a double click on a day, " + std::to_string(stats_.esc_ends) + " by Esc, " +
           std::to_string(stats_.foreign_ends) + " otherwise; " + std::to_string(stats_.picks) +
           " days picked, " + std::to_string(stats_.grids_behind) +
           " events with the grid left behind, " + std::to_string(stats_.year_pages) +
           " with the year page shown, " + std::to_string(stats_.refusals) + " typed texts refused";
  }

 private:
  // A dialog that ended by a way not its own is reported once per control
  // (the group, for a group's element) with the events before it; the walk
  // goes on in the reopened dialog, to find what else there is.
  void foreign_end(const Input& e, const std::string& fecha) {
    ++stats_.foreign_ends;
    const std::string group = e.clicked.substr(0, e.clicked.find('('));
    if (!foreign_ends_.insert(group + (e.double_click ? " double" : " single")).second) return;
    ADD_FAILURE() << where() << ", event #" << log_.count() << ": the dialog ended after " << e.text
                  << ", returning FECHA-LINK " << fecha << " and NUM-SEM-LINK "
                  << caller_.num_sem.text() << replay();
  }

  void session(FormSession& s, const std::string& entry) override {
    const Ymd given = of_fecha(entry);
    const Ymd start = given.year == 0 ? of_yyyymmdd(kToday) : given;
    if (caller_.fecha_text() != fecha_of(start)) {
      fail("FECHA-LINK after the open is " + caller_.fecha_text() + ", expected " +
           fecha_of(start));
    }
    model_ = {};
    model_.marca = start;
    model_.anno_base = start.year;
    model_.day = start.day;
    // A new form shows the designed boxes until the open paints them.
    model_.painted =
        paintable({start.year, start.month}) ? YearMonth{start.year, start.month} : YearMonth{};
    reports_ = errors_.reports().size();
    Input opened;
    opened.text = "open with " + entry;
    check(s, opened);
    // Without keyboard mode a dialog opens with the focus on its date field,
    // whether it was kept from its last open or built anew.
    static_cast<void>(QTest::qWaitForWindowActive(s.window(), 2000));
    if (focused_control() != "CAMPO3") {
      fail("the dialog opened with the focus on " + focused_control());
    }
    spend_events(s, "Esc", [&] { s.key(Qt::Key_Escape); });
  }

  // --- The events

  QPoint centre_of_random(QWidget* window, const std::vector<QObject*>& controls) {
    return soak::centre_of_random(random_, window, controls);
  }

  // The controls that move the month or switch the panels, of those given.
  static std::vector<QObject*> navigation(const std::vector<QObject*>& controls) {
    static const char* const kNames[] = {"Box-PageLeft", "Box-PageRight", "Box-Info",
                                         "Box-BTNHOY",   "Box-PageUp",    "Box-PageDown",
                                         "BoxMeses(",    "BOXANNOS(",     "INFO1"};
    std::vector<QObject*> out;
    for (QObject* w : controls) {
      const std::string name = w->objectName().toStdString();
      for (const char* n : kNames) {
        if (name.rfind(n, 0) == 0) out.push_back(w);
      }
    }
    return out.empty() ? controls : out;
  }

  // A day box of the grid that the pointer reaches now, or a random control.
  QPoint day_or_control(QWidget* window, const std::vector<QObject*>& controls) {
    std::vector<QObject*> days;
    for (QObject* w : controls) {
      if (w->objectName().startsWith(QLatin1String("Box-F"))) days.push_back(w);
    }
    return centre_of_random(window, !days.empty() && random_.chance(50) ? days : controls);
  }

  // The scroll bar `name` when real input reaches its arrows (its middle lies
  // under its entry field), else nullptr.
  static QWidget* bar_in_reach(QWidget* window, const char* name) {
    QWidget* bar = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (bar == nullptr || !bar->isVisibleTo(window)) return nullptr;
    for (const QPoint p :
         {QPoint(3, bar->height() / 2), QPoint(bar->width() - 4, bar->height() / 2)}) {
      if (control_at(window, bar->mapTo(window, p)) != name) return nullptr;
    }
    return bar;
  }

  Input click_event(QWidget* window, QPoint p) {
    Input e;
    e.clicked = control_at(window, p);
    e.text = "click " + e.clicked + " at " + at(p);
    click(window, p);
    return e;
  }

  Input double_click_event(QWidget* window, QPoint p) {
    Input e;
    e.clicked = control_at(window, p);
    e.double_click = true;
    e.text = "double click " + e.clicked + " at " + at(p);
    double_click(window, p);
    return e;
  }

  Input hover_event(QWidget* window, QPoint p) {
    Input e;
    e.text = "move to " + control_at(window, p) + " at " + at(p);
    move_to(window, p);
    return e;
  }

  // Press, one to three moves, release. Only the left button presses on
  // controls: the others would open a scroll bar's or a field's context menu.
  Input drag_event(QWidget* window, const std::vector<QObject*>& controls) {
    Input e;
    const QPoint from =
        random_.chance(50) ? random_.point_in(window) : centre_of_random(window, controls);
    Qt::MouseButton button = Qt::LeftButton;
    if (control_at(window, from) == window->objectName().toStdString() && random_.chance(20)) {
      button = random_.chance(50) ? Qt::RightButton : Qt::MiddleButton;
    }
    const Drag d = drag(random_, window, from, button);
    e.text = (button == Qt::LeftButton ? "drag" : "other-button drag") + d.text;
    if (d.clicked) e.clicked = d.pressed;
    e.may_leave_grid_behind = d.pressed == "SCROLL1" || d.pressed == "SCROLL2";
    return e;
  }

  // A click on an arrow or anywhere along the bar (its middle lies under the
  // entry field), or a press on an arrow that slides off the bar before the
  // release: that release raises no MouseUp, and the grid stays behind.
  Input scroll_event(QWidget* window, QWidget* bar) {
    const std::string name = bar->objectName().toStdString();
    const int h = bar->height() / 2;
    const QPoint arrow = random_.chance(50) ? QPoint(3, h) : QPoint(bar->width() - 4, h);
    const int kind = random_.below(4);
    if (kind < 3) {
      const QPoint local = kind < 2 ? arrow : QPoint(random_.below(bar->width()), h);
      Input e = click_event(window, bar->mapTo(window, local));
      e.text = "scroll-bar press: " + e.text;
      return e;
    }
    Input e;
    const QPoint from = bar->mapTo(window, arrow);
    const QPoint to = bar->mapTo(window, QPoint(arrow.x(), bar->height() + 12));
    e.text = "scroll-bar press on " + name + " at " + at(from) + ", slid off to " + at(to) +
             " and released on " + control_at(window, to);
    press(window, from, Qt::LeftButton);
    move_to(window, to);
    release(window, to, Qt::LeftButton);
    e.may_leave_grid_behind = true;
    return e;
  }

  Input typed_event(FormSession& s) {
    Input e;
    const bool month = random_.chance(50);
    const char* field = month ? "CAMPO1" : "CAMPO2";
    std::string text;
    if (random_.chance(85)) {
      const int v = month ? random_.between(1, 12) : random_.between(1900, 2299);
      text = std::to_string(v);
      (month ? e.typed_month : e.typed_year) = v;
    } else {
      static const char* const kOdd[] = {"0", "13", "abc", "-5", "1899", "2300", "7.5", ""};
      text = kOdd[random_.below(static_cast<int>(std::size(kOdd)))];
      // A fraction is dropped: "7.5" is the month 7, and no year.
      if (text == "7.5" && month) e.typed_month = 7;
    }
    e.text = "type \"" + text + "\" into " + field;
    e.edit_finished = true;
    s.type_text(field, text);
    return e;
  }

  Input key_event(QWidget* window) {
    const Key k = random_key(random_, 5);
    Input e;
    const std::string focus = focused_control();
    e.text = "key " + std::string(k.name) + " (focus on " + focus + ")";
    e.esc = k.code == Qt::Key_Escape;
    e.may_leave_grid_behind = focus == "SCROLL1" || focus == "SCROLL2";
    key(window, k);
    return e;
  }

  Input random_event(FormSession& s) {
    QWidget* window = s.window();
    const std::vector<QObject*> controls = reachable_controls(window);
    const int r = random_.below(100);
    if (r < 22) return click_event(window, centre_of_random(window, controls));
    if (r < 37) return click_event(window, centre_of_random(window, navigation(controls)));
    if (r < 41) return click_event(window, random_.point_in(window));
    if (r < 47) return double_click_event(window, day_or_control(window, controls));
    if (r < 60) {
      return hover_event(window, random_.chance(70) ? centre_of_random(window, controls)
                                                    : random_.point_in(window));
    }
    if (r < 66) return drag_event(window, controls);
    if (r < 77) {
      std::vector<QWidget*> bars;
      for (const char* name : {"SCROLL1", "SCROLL2"}) {
        if (QWidget* w = bar_in_reach(window, name)) bars.push_back(w);
      }
      if (!bars.empty()) return scroll_event(window, bars[random_.below(int(bars.size()))]);
      return click_event(window, centre_of_random(window, controls));
    }
    if (r < 84) return typed_event(s);
    return key_event(window);
  }

  // --- One event and what must hold after it

  // The month of FECHA-LINK.
  YearMonth shown() const {
    const Ymd f = of_fecha(caller_.fecha.text());
    return {f.year, f.month};
  }

  bool edit_pending(FormSession& s) {
    for (const char* field : {"CAMPO1", "CAMPO2"}) {
      if (shown_text(s.widget(field)) != s.text(field, "Text")) return true;
    }
    return false;
  }

  // The day a click on `control` picks in `shown`: the number its box shows
  // in the grid the boxes hold (the last check saw it whole), which may be of
  // another month when the grid was left behind, as long as `shown` has that
  // day; 0 for a week box, another month's day or any other control.
  int day_on(YearMonth shown, const std::string& control) const {
    const YearMonth boxes = model_.grid_behind ? model_.painted : shown;
    if (!paintable(boxes) || !paintable(shown) || control.rfind("Box-F", 0) != 0 ||
        control.size() != 9) {
      return 0;
    }
    const int row = control[5] - '0';
    const int element = control[7] - '0';
    if (row < 1 || row > 6 || element < 1 || element > 7) return 0;
    const Grid g = grid_of(boxes, model_.marca);
    const int k = (row - 1) * 7 + element - 1;
    if (g.colours[k] == kGrey) return 0;
    const chr::year_month_day date{chr::year{shown.year},
                                   chr::month{static_cast<unsigned>(shown.month)},
                                   chr::day{static_cast<unsigned>(g.captions[k])}};
    return date.ok() ? g.captions[k] : 0;
  }

  static YearMonth step_month(YearMonth m, int step) {
    m.month += step;
    if (m.month == 0) {
      m.month = 12;
      --m.year;
    } else if (m.month == 13) {
      m.month = 1;
      ++m.year;
    }
    return m;
  }

  // False once the dialog has ended.
  bool step(FormSession& s) override {
    const YearMonth before = shown();
    const std::string fecha_before = caller_.fecha_text();
    const bool uncertain = edit_pending(s);
    const bool focus_in_field =
        focused_control() == "CAMPO1" || focused_control() == "CAMPO2" || uncertain;
    // What a click on a year button will choose, read before the click.
    std::vector<int> page;
    if (s.visible("PANTA-ANNOS")) {
      for (int j = 1; j <= 12; ++j) {
        page.push_back(static_cast<int>(s.number(year_box(j), "caption")));
      }
    }
    Input e = random_event(s);
    const int picked = day_on(before, e.clicked);
    log_.add(e.text + " -> FECHA-LINK " + caller_.fecha_text());
    if (e.edit_finished || focus_in_field) reports_allowed_ = true;
    // The first click of these shows or hides a panel under the pointer, so
    // the second press lands on another control: a click of its own there,
    // never a double click.
    const std::string& c = e.clicked;
    const bool second_elsewhere =
        e.double_click &&
        (c.rfind("BoxMeses(", 0) == 0 || c.rfind("BOXANNOS(", 0) == 0 || c == "Box-Info");

    if (!s.open()) {
      ended(e, before, fecha_before, picked, uncertain && !second_elsewhere);
      return false;
    }
    if (e.esc) fail("Esc left the dialog open");
    if (e.double_click && picked > 0 && !uncertain) {
      fail("a double click on the day " + std::to_string(picked) + " left the dialog open");
    }
    if (failed_) return false;

    // What the second click did is the program's to tell.
    const bool loose = uncertain || second_elsewhere;
    // Where the event must have taken the month on display.
    std::optional<YearMonth> expected;
    if (c == "Box-PageLeft") expected = step_month(before, -1);
    if (c == "Box-PageRight") expected = step_month(before, +1);
    if (c.rfind("BoxMeses(", 0) == 0) expected = YearMonth{before.year, std::stoi(c.substr(9))};
    if (c.rfind("BOXANNOS(", 0) == 0 && !page.empty()) {
      expected = YearMonth{page[std::stoi(c.substr(9)) - 1], before.month};
    }
    if (c == "Box-BTNHOY") {
      const Ymd today = of_yyyymmdd(kToday);
      expected = YearMonth{today.year, today.month};
      model_.marca = today;
      model_.anno_base = today.year;
      model_.day = today.day;
    }
    if (c == "Box-PageUp" && model_.anno_base > 1910) model_.anno_base -= 10;
    if (c == "Box-PageDown" && model_.anno_base < 2122) model_.anno_base += 10;
    if (e.typed_month) expected = YearMonth{before.year, *e.typed_month};
    if (e.typed_year) expected = YearMonth{*e.typed_year, before.month};
    if (e.edit_finished && !e.typed_month && !e.typed_year) expected = before;
    if (expected && !loose && shown() != *expected) {
      fail("after " + e.text + " the month on display is " + title_of(shown()) + ", expected " +
           title_of(*expected));
    }
    if (picked > 0 && !loose) {
      ++stats_.picks;
      model_.day = picked;
      const Ymd date{before.year, before.month, picked};
      if (caller_.fecha_text() != fecha_of(date)) {
        fail("the click on the day " + std::to_string(picked) + " left FECHA-LINK " +
             caller_.fecha_text());
      }
      const int week = iso_week(sys_of(date));
      if (s.text("CAMPO3", "Text") != fecha_of(date) || s.number("CAMPO4", "Text") != week ||
          digits(caller_.num_sem.text()) != week) {
        fail("the pick of " + fecha_of(date) + " shows CAMPO3 " + s.text("CAMPO3", "Text") +
             ", CAMPO4 " + s.text("CAMPO4", "Text") + ", NUM-SEM-LINK " +
             std::string(caller_.num_sem.text()) + "; its week is " + std::to_string(week));
      }
    }
    if (e.may_leave_grid_behind) model_.grid_behind = true;
    if (loose) {
      // An edit under way in CAMPO1 or CAMPO2 ends when the focus leaves the
      // field, in the middle of this event; a second click can pick a day.
      // The day, and the month a repaint showed before the event moved on,
      // are the program's to tell.
      model_.day = of_fecha(caller_.fecha.text()).day;
      if (model_.grid_behind) find_painted(s, before);
    }
    check(s, e);
    return !failed_;
  }

  void ended(const Input& e, YearMonth before, const std::string& fecha_before, int picked,
             bool uncertain) {
    const std::string fecha = caller_.fecha_text();
    const std::string num_sem(caller_.num_sem.text());
    if (e.esc) {
      if (fecha != fecha_before || num_sem != "00") {
        fail("Esc returned FECHA-LINK " + fecha + ", NUM-SEM-LINK " + num_sem +
             "; expected FECHA-LINK " + fecha_before + " and 00");
      }
      ++stats_.esc_ends;
      return;
    }
    if (!e.double_click || (picked == 0 && !uncertain)) {
      foreign_end(e, fecha);
      return;
    }
    ++stats_.double_click_ends;
    // The answer must be a real date, with its own week.
    const Ymd date = of_fecha(fecha);
    const chr::year_month_day ymd{chr::year{date.year},
                                  chr::month{static_cast<unsigned>(date.month)},
                                  chr::day{static_cast<unsigned>(date.day)}};
    if (!ymd.ok()) {
      fail("the double click returned FECHA-LINK " + fecha + ", no date");
      return;
    }
    const int week = iso_week(sys_of(date));
    if (digits(num_sem) != week) {
      fail("the double click returned " + fecha + " with NUM-SEM-LINK " + num_sem +
           "; its week is " + std::to_string(week));
    }
    // DIA-SEM-LINK is the last paint's: the month the boxes show, which is
    // not the month picked when the grid was left behind (an edit under way
    // may have repainted it in the same event).
    const YearMonth picked_month{date.year, date.month};
    const YearMonth boxes =
        model_.grid_behind && paintable(model_.painted) ? model_.painted : picked_month;
    const int first = monday_first(sys_of({boxes.year, boxes.month, 1}));
    const int dia_sem = digits(caller_.dia_sem.text());
    if (dia_sem != first &&
        !(uncertain && dia_sem == monday_first(sys_of({date.year, date.month, 1})))) {
      fail("the double click returned DIA-SEM-LINK " + std::string(caller_.dia_sem.text()) +
           "; the 1st of " + title_of(boxes) + " is weekday " + std::to_string(first));
    }
    if (!uncertain && fecha != fecha_of({before.year, before.month, picked})) {
      fail("the double click on the day " + std::to_string(picked) + " of " + title_of(before) +
           " returned FECHA-LINK " + fecha);
    }
  }

  // An entry field's Text as the runtime reads it for a number: "7.5" is 7.
  // The text itself when it reads as none.
  static std::string field_number(FormSession& s, const char* field) {
    const QString text = QString::fromStdString(s.text(field, "Text")).trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::to_string(static_cast<long long>(v)) : text.toStdString();
  }

  // Every holder of the month on display, the grid, the year page and the
  // error reports.
  void check(FormSession& s, const Input& e) {
    const YearMonth m = shown();
    auto problem = [&](const std::string& what) { fail("after " + e.text + ": " + what); };
    if (m.month < 1 || m.month > 12) {
      return problem("FECHA-LINK holds the month " + caller_.fecha_text());
    }
    if (of_fecha(caller_.fecha.text()).day != model_.day) {
      return problem("FECHA-LINK " + caller_.fecha_text() + " holds the day " +
                     std::to_string(of_fecha(caller_.fecha.text()).day) + ", expected " +
                     std::to_string(model_.day));
    }
    const std::string expected_title = title_of(m);
    struct Mirror {
      const char* name;
      std::string value;
      std::string expected;
    };
    const Mirror mirrors[] = {
        {"CAMPO1 Text", field_number(s, "CAMPO1"), std::to_string(m.month)},
        {"SCROLL1 Value", std::to_string(s.number("SCROLL1", "Value")), std::to_string(m.month)},
        {"CAMPO2 Text", field_number(s, "CAMPO2"), std::to_string(m.year)},
        {"SCROLL2 Value", std::to_string(s.number("SCROLL2", "Value")), std::to_string(m.year)},
        {"INFO1 Caption", s.text("INFO1", "Caption"), month_name_field(m.month)},
        {"Box-Info caption", s.text("Box-Info", "caption"), expected_title},
    };
    for (const Mirror& mirror : mirrors) {
      if (mirror.value != mirror.expected) {
        return problem(std::string(mirror.name) + " is \"" + mirror.value + "\" while FECHA-LINK " +
                       caller_.fecha_text() + " shows " + expected_title);
      }
    }
    for (int i = 1; i <= 12; ++i) {
      const std::string box = month_box(i);
      const std::int64_t face = s.number(box, "frontcolor");
      const std::int64_t caption = s.number(box, "forecolor");
      if (!box_has_look(face, caption, i == m.month)) {
        return problem(box + " has " + colours_text(face, caption) + " while " + title_of(m) +
                       " is on display");
      }
    }
    check_grid(s, m, problem);
    if (failed_) return;
    if (s.visible("PANTA-ANNOS")) {
      ++stats_.year_pages;
      check_year_page(s, problem);
    }
    if (failed_) return;
    if (errors_.reports().size() != reports_) {
      const std::string last = errors_.reports().back().text;
      reports_ = errors_.reports().size();
      ++stats_.refusals;
      if (!reports_allowed_) return problem("a run-time error was reported: " + last);
    }
    reports_allowed_ = false;
  }

  template <typename Problem>
  void check_grid(FormSession& s, YearMonth m, const Problem& problem) {
    const int dia_sem = digits(caller_.dia_sem.text());
    if (paintable(m)) {
      const Grid g = grid_of(m, model_.marca);
      const std::string now = grid_difference(s, g);
      if (now.empty()) {
        model_.painted = m;
        model_.grid_behind = false;
        model_.refused = false;
        if (dia_sem != g.first_weekday) {
          return problem("DIA-SEM-LINK is " + std::to_string(dia_sem) + ", the 1st of " +
                         title_of(m) + " is weekday " + std::to_string(g.first_weekday));
        }
        return;
      }
      if (!model_.grid_behind) {
        return problem("the grid does not show " + title_of(m) + ": " + now);
      }
      ++stats_.grids_behind;
    } else {
      // Only a handler that paints brings such a year, and the paint refuses it.
      model_.refused = true;
    }
    // The boxes keep the month they showed last, whole, and DIA-SEM-LINK what
    // the last paint left there.
    if (!paintable(model_.painted)) return;
    const Grid painted = grid_of(model_.painted, model_.marca);
    const std::string then = grid_difference(s, painted);
    if (!then.empty()) {
      return problem("the grid shows neither " + title_of(m) + " nor " + title_of(model_.painted) +
                     ": " + then);
    }
    const int expected = model_.refused ? 9 : painted.first_weekday;
    if (dia_sem != expected) {
      return problem("DIA-SEM-LINK is " + std::to_string(dia_sem) + ", expected " +
                     std::to_string(expected) + " with the grid of " + title_of(model_.painted) +
                     " shown");
    }
  }

  // The month of the last year shown or of the one before it whose grid the
  // boxes show, if any.
  void find_painted(FormSession& s, YearMonth before) {
    for (const int year : {shown().year, before.year}) {
      for (int month = 1; month <= 12; ++month) {
        if (paintable({year, month}) &&
            grid_difference(s, grid_of({year, month}, model_.marca)).empty()) {
          model_.painted = {year, month};
          return;
        }
      }
    }
  }

  // "" when the boxes show `g`, else the first box that differs.
  std::string grid_difference(FormSession& s, const Grid& g) {
    for (int k = 0; k < 42; ++k) {
      const std::string box = day_box(k / 7 + 1, k % 7 + 1);
      const std::int64_t caption = s.number(box, "caption");
      const std::int64_t colour = s.number(box, "forecolor");
      if (caption != g.captions[k] || colour != g.colours[k]) {
        char text[128];
        std::snprintf(text, sizeof text, "%s shows %lld in %06llX, expected %d in %06llX",
                      box.c_str(), static_cast<long long>(caption),
                      static_cast<unsigned long long>(colour), g.captions[k],
                      static_cast<unsigned long long>(g.colours[k]));
        return text;
      }
    }
    for (int r = 0; r < 6; ++r) {
      const std::string box = day_box(r + 1, 8);
      const std::int64_t week = s.number(box, "caption");
      if (week != g.weeks[r]) {
        return box + " shows the week " + std::to_string(week) + ", expected " +
               std::to_string(g.weeks[r]);
      }
    }
    return {};
  }

  template <typename Problem>
  void check_year_page(FormSession& s, const Problem& problem) {
    const int first = model_.anno_base - 2;
    char label[32];
    std::snprintf(label, sizeof label, "%04d - %04d", first, first + 9);
    if (s.text("Box-InfoAA", "caption") != label) {
      return problem("Box-InfoAA reads " + s.text("Box-InfoAA", "caption") + ", expected " + label +
                     " for the base year " + std::to_string(model_.anno_base));
    }
    for (int j = 1; j <= 12; ++j) {
      const std::string box = year_box(j);
      const int year = first - 2 + j;
      const bool look = box_has_look(s.number(box, "frontcolor"), s.number(box, "forecolor"),
                                     year == model_.marca.year);
      if (s.number(box, "caption") != year || !look) {
        return problem(box + " shows " + s.text(box, "caption") + ", expected " +
                       std::to_string(year) + " with the " +
                       (year == model_.marca.year ? "selected" : "normal") + " look");
      }
    }
  }

  Seed seed_;
  Caller& caller_;
  form_test::ErrorLog& errors_;
  Model model_;
  Stats stats_;
  std::set<std::string> foreign_ends_;
  std::size_t reports_ = 0;
  bool reports_allowed_ = false;
};

using RandomCalendar = WalkTest<Seed, kToday, calendar_test::kWednesday>;

TEST_P(RandomCalendar, EveryHolderShowsTheMonthOnDisplayAfterEveryEvent) {
  Caller caller;
  CalendarWalk walk(GetParam(), caller, errors);
  walk.run(events_per_seed(kDefaultEvents));
  std::printf("%s\n", walk.summary().c_str());
}

// The same walks with every dialog built anew, as when no dialog is kept.
TEST_P(RandomCalendar, TheSameWithEveryDialogBuiltAnew) {
  const form_test::FormReuse built_anew(false);
  Caller caller;
  CalendarWalk walk(GetParam(), caller, errors);
  walk.run(events_per_seed(kDefaultEvents));
  std::printf("%s\n", walk.summary().c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCalendar, ::testing::ValuesIn(kSeeds), seed_name<Seed>);

}  // namespace
}  // namespace soak
