// The typed API against the real dialogs: what each option writes, what each
// way of ending gives back, and the bad input that opens nothing.

#include "vismarc/pick.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <optional>
#include <string>

#include "form_driver.h"
#include "test_hooks.h"
#include "vismarc/qt_pick.h"

namespace {

using form_test::FormSession;
using vismarc::Date;
using vismarc::Day;
using vismarc::Month;
using vismarc::Year;
using vismarc::YearMonth;

// A Wednesday. 1 April 2023 is a Saturday, so the first Monday-first row of the month holds 27
// March to 2 April and the second 3 to 9 April: the day sits at row 2, element 3, which the
// scripts click as Box-F2(3).
constexpr Date kApril5{Year{2023}, Month{4}, Day{5}};

// Runs `call` with `script` acting on the dialog it opens; counts the dialogs
// that opened. A dialog the script leaves open fails the test and is closed.
class DialogScript {
 public:
  // The hook captures `this`, so the object must stay where it is and outlive the dialogs it acts
  // on. The runtime is brought up before the hook is set, and the hook that was there is kept for
  // the destructor.
  explicit DialogScript(std::function<void(FormSession&)> script) : script_(std::move(script)) {
    form_test::ensure_runtime();
    previous_ = platform::detail::set_form_shown_hook([this](QWidget* window) {
      // Counted before the script runs, so a dialog counts whatever the script does with it.
      ++opened_;
      FormSession session(window);
      script_(session);
      // The pick call under test returns once its dialog has ended. Ending a forgotten dialog here
      // turns a test that would hang into one that fails.
      if (platform::detail::form_open(window)) {
        ADD_FAILURE() << "dialog still open when its script returned; closing it";
        platform::detail::end_form_of(window);
      }
    });
  }
  // Puts the earlier hook back, so a script acts only within the scope of its DialogScript.
  ~DialogScript() { platform::detail::set_form_shown_hook(std::move(previous_)); }
  int opened() const { return opened_; }

 private:
  std::function<void(FormSession&)> script_;
  platform::detail::FormShownHook previous_;
  int opened_ = 0;
};

// --- The calendar.

struct CalendarCase {
  const char* name;
  vismarc::CalendarOptions options;
  std::function<void(FormSession&)> script;
  // An empty optional stands for a cancelled dialog.
  std::optional<vismarc::PickedDate> expected;
};

vismarc::CalendarOptions with_initial(Date d) {
  vismarc::CalendarOptions o;
  o.initial = d;
  return o;
}

// Starts from 5 April 2023 because the script that shows() builds double-clicks the box where that
// month's grid has the 5th. The four flags come in the same order in both functions.
vismarc::CalendarOptions switches(bool week, bool today, bool clock, bool date_line) {
  vismarc::CalendarOptions o = with_initial(kApril5);
  o.week_column = week;
  o.today_button = today;
  o.clock = clock;
  o.date_line = date_line;
  return o;
}

// Checks the four switches as the dialog shows them, then picks 5 April.
std::function<void(FormSession&)> shows(bool week, bool today, bool clock, bool date_line) {
  // Captures by value: the returned script runs long after shows() has returned and its parameters
  // are gone.
  return [=](FormSession& s) {
    EXPECT_EQ(s.visible("Box-LBLSEM"), week);
    EXPECT_EQ(s.visible("Box-BTNHOY"), today);
    EXPECT_EQ(s.visible("HORA"), clock);
    EXPECT_EQ(s.visible("CAMPO-FECHA"), date_line);
    s.double_click("Box-F2(3)");
  };
}

// ISO week 1 of 2023 starts on Monday 2 January. Monday 3 April is 91 days, or 13 weeks, later, so
// 5 April falls in week 14.
const vismarc::PickedDate kPickedApril5{kApril5, vismarc::IsoWeek{14}};

class PickDate : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(PickDate, GivesWhatTheDialogEndedWith) {
  // The clock must be fixed before the dialog opens: the case without an initial date expects the
  // calendar to open on April 2023, the month of this clock.
  form_test::FixedClock clock{20230405, 9050700, 3};
  const CalendarCase& c = GetParam();
  DialogScript dialog(c.script);
  EXPECT_EQ(vismarc::pick_date(c.options), c.expected);
  // Without the count, a cancel case would also pass if pick_date returned nothing without opening
  // a dialog.
  EXPECT_EQ(dialog.opened(), 1);
}

// All switches on or all off cannot reveal two that are crossed; the cases with a single one on
// can, for the switch they turn on. The switches change only what is visible, so the picked date
// and week stay the same.
const CalendarCase kCalendarCases[] = {
    {"initial_date_shown_and_picked", with_initial(Date{Year{2021}, Month{1}, Day{1}}),
     [](FormSession& s) {
       EXPECT_EQ(s.text("Box-Info", "caption"), "Enero de 2021");
       s.double_click("Box-F1(5)");  // Friday 1 January 2021, in the last week of 2020
     },
     vismarc::PickedDate{Date{Year{2021}, Month{1}, Day{1}}, vismarc::IsoWeek{53}}},
    {"no_initial_date_opens_on_today",
     {},
     [](FormSession& s) {
       EXPECT_EQ(s.text("Box-Info", "caption"), "Abril de 2023");
       s.double_click("Box-F2(3)");
     },
     kPickedApril5},
    {"all_switches_on", switches(true, true, true, true), shows(true, true, true, true),
     kPickedApril5},
    {"all_switches_off", switches(false, false, false, false), shows(false, false, false, false),
     kPickedApril5},
    {"week_column_alone", switches(true, false, false, false), shows(true, false, false, false),
     kPickedApril5},
    {"clock_alone", switches(false, false, true, false), shows(false, false, true, false),
     kPickedApril5},
    {"esc_cancels", with_initial(kApril5), [](FormSession& s) { s.key(Qt::Key_Escape); },
     std::nullopt},
    {"close_request_cancels", with_initial(kApril5), [](FormSession& s) { s.request_close(); },
     std::nullopt},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PickDate, ::testing::ValuesIn(kCalendarCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The month picker.

struct MonthCase {
  const char* name;
  // Left empty, the picker falls back to the month of the fixed clock.
  std::optional<YearMonth> initial;
  std::function<void(FormSession&)> script;
  std::optional<YearMonth> expected;
};

class PickMonth : public ::testing::TestWithParam<MonthCase> {};

TEST_P(PickMonth, GivesWhatTheDialogEndedWith) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  const MonthCase& c = GetParam();
  DialogScript dialog(c.script);
  vismarc::MonthOptions options;
  options.initial = c.initial;
  EXPECT_EQ(vismarc::pick_month(options), c.expected);
  EXPECT_EQ(dialog.opened(), 1);
}

constexpr YearMonth kNov2023{Year{2023}, Month{11}};

// In the first case the month click moves November 2023 to March 2023 and the right arrow then
// moves the year to 2024. A close request ends differently here than in the calendar: it returns
// the month last clicked instead of nothing.
const MonthCase kMonthCases[] = {
    {"aceptar_after_a_month_and_a_year", kNov2023,
     [](FormSession& s) {
       s.click("BoxMeses(3)");
       s.click("Box-AARight");
       s.click("Box-BTNAce");
     },
     YearMonth{Year{2024}, Month{3}}},
    {"aceptar_unchanged", kNov2023, [](FormSession& s) { s.click("Box-BTNAce"); }, kNov2023},
    {"no_initial_month_opens_on_this_month", std::nullopt,
     [](FormSession& s) {
       EXPECT_EQ(s.text("Box-AA", "caption"), "2023");
       s.click("Box-BTNAce");
     },
     YearMonth{Year{2023}, Month{4}}},
    // Cancelar restores the entry month, as Aceptar unchanged would leave it:
    // only the form's result tells them apart.
    {"cancelar_after_changes", kNov2023,
     [](FormSession& s) {
       s.click("BoxMeses(3)");
       s.click("Box-BTNCan");
     },
     std::nullopt},
    {"cancelar_unchanged", kNov2023, [](FormSession& s) { s.click("Box-BTNCan"); }, std::nullopt},
    {"close_request_keeps_the_month_last_chosen", kNov2023,
     [](FormSession& s) {
       s.click("BoxMeses(2)");
       s.request_close();
     },
     YearMonth{Year{2023}, Month{2}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PickMonth, ::testing::ValuesIn(kMonthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Bad input: a vismarc::Error, and no window.

struct BadCase {
  const char* name;
  // Wraps the whole call and drops its result, so calendar and month picker cases fit in one
  // table.
  std::function<void()> call;
};

vismarc::CalendarOptions calendar_at(Date d) {
  return with_initial(d);
}

// Each case spoils one value and keeps the rest valid. The year cases sit right at the edge: 31
// December 1699 and 1 January 2301 are the days just outside the calendar's range.
const BadCase kBadCases[] = {
    {"month_13",
     [] {
       vismarc::pick_date(calendar_at(Date{Year{2023}, Month{13}, Day{1}}));
     }},
    {"day_0",
     [] {
       vismarc::pick_date(calendar_at(Date{Year{2023}, Month{4}, Day{0}}));
     }},
    {"april_31",
     [] {
       vismarc::pick_date(calendar_at(Date{Year{2023}, Month{4}, Day{31}}));
     }},
    {"year_before_1700",
     [] {
       vismarc::pick_date(calendar_at(Date{Year{1699}, Month{12}, Day{31}}));
     }},
    {"year_after_2300",
     [] {
       vismarc::pick_date(calendar_at(Date{Year{2301}, Month{1}, Day{1}}));
     }},
    {"negative_size",
     [] {
       vismarc::CalendarOptions o;
       o.size = {-1, 300};
       vismarc::pick_date(o);
     }},
    {"month_picker_month_0",
     [] {
       vismarc::MonthOptions o;
       o.initial = YearMonth{Year{2023}, Month{0}};
       vismarc::pick_month(o);
     }},
    {"month_picker_year_10000",
     [] {
       vismarc::MonthOptions o;
       o.initial = YearMonth{Year{10000}, Month{1}};
       vismarc::pick_month(o);
     }},
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadInput, IsAnErrorAndOpensNoWindow) {
  // Runs only if a window opens by mistake. Esc closes a calendar; a month picker ignores Esc and
  // is ended by DialogScript, so neither blocks the test.
  DialogScript dialog([](FormSession& s) { s.key(Qt::Key_Escape); });
  try {
    GetParam().call();
    // Reached only when the call returns normally. An exception of another type passes the handler
    // below and GoogleTest reports it as a failure.
    ADD_FAILURE() << "no vismarc::Error";
  } catch (const vismarc::Error& e) {
    EXPECT_EQ(e.code(), vismarc::ErrorCode::bad_input);
    EXPECT_NE(std::string(e.what()), "");
  }
  EXPECT_EQ(dialog.opened(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The years at the ends of the calendar's range open.
TEST(PickDateRange, TheFirstAndLastYearsOpen) {
  for (const Date d : {Date{Year{1700}, Month{1}, Day{1}}, Date{Year{2300}, Month{12}, Day{31}}}) {
    // Made anew for each date, so the count of 1 applies to that date alone.
    DialogScript dialog([](FormSession& s) { s.key(Qt::Key_Escape); });
    EXPECT_EQ(vismarc::pick_date(calendar_at(d)), std::nullopt);
    EXPECT_EQ(dialog.opened(), 1);
  }
}

// --- Placement.

TEST(Place, ComputesTheCornerAskedFor) {
  const vismarc::Rect r{100, 50, 400, 300};
  EXPECT_EQ(vismarc::place(vismarc::At{7, 9}, {}).left, 7);
  // Half of the spare room goes on each side: 100 + (400 - 200) / 2 = 200 and 50 + (300 - 100) / 2
  // = 150.
  const vismarc::At centred = vismarc::place(vismarc::CentredOn{r}, {200, 100});
  EXPECT_EQ(centred.left, 200);
  EXPECT_EQ(centred.top, 150);
  // Keeps the left edge and starts where the rectangle ends: 50 + 300 = 350.
  const vismarc::At below = vismarc::place(vismarc::Below{r}, {});
  EXPECT_EQ(below.left, 100);
  EXPECT_EQ(below.top, 350);
}

// Asked beyond every edge of the screen, the dialog opens wholly inside the
// available area; its Left and Top still read what was asked.
TEST(Placement, ADialogAskedOffTheScreenOpensInsideIt) {
  form_test::ensure_runtime();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    int left, top;
  } asks[] = {{area.right() - 10, area.bottom() - 10},
              {-5000, -5000},
              {area.right() + 500, area.top() + 10},
              {area.left() + 10, area.bottom() + 500}};
  for (const auto& ask : asks) {
    QRect shown;
    std::int64_t left = 0;
    DialogScript dialog([&](FormSession& s) {
      // Read while the dialog is still open, and with its frame, since the title bar and borders
      // must fit inside the area too.
      shown = s.window()->frameGeometry();
      left = s.number("F-CALENDARIO", "Left");
      s.key(Qt::Key_Escape);
    });
    vismarc::CalendarOptions o = with_initial(kApril5);
    o.where = vismarc::At{ask.left, ask.top};
    vismarc::pick_date(o);
    EXPECT_TRUE(area.contains(shown)) << "asked at " << ask.left << ", " << ask.top;
    EXPECT_EQ(left, ask.left);
  }
}

// The Qt header centres the dialog on the parent's window and keeps it above.
TEST(QtPick, CentresOnTheParentAndStaysAboveIt) {
  form_test::ensure_runtime();
  form_test::FixedClock clock{20230405, 9050700, 3};
  QWidget parent;
  parent.setGeometry(100, 100, 500, 400);
  // Showing the parent creates its native window. Before that windowHandle() is null, and the
  // comparison of transient parents would prove nothing.
  parent.show();
  QRect shown;
  const QWindow* transient = nullptr;
  DialogScript dialog([&](FormSession& s) {
    shown = s.window()->geometry();
    transient = s.window()->windowHandle()->transientParent();
    s.double_click("Box-F2(3)");
  });
  EXPECT_EQ(vismarc::pick_date(&parent, QDate(2023, 4, 5)), QDate(2023, 4, 5));
  EXPECT_EQ(transient, parent.windowHandle());
  // One rectangle leaves out the frame and the other includes it. Equal side borders do not move
  // the horizontal centre, but a title bar would move the vertical one.
  EXPECT_LE(std::abs(shown.center().x() - parent.frameGeometry().center().x()), 2);
}

}  // namespace
