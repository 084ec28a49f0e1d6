// The typed API against the real dialogs: what each option writes, what each
// way of ending gives back, and the bad input that opens nothing.

#include "vismarc/pick.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "dialog_script.h"
#include "form_driver.h"
#include "vismarc/formrt/shared.h"
#include "vismarc/qt_pick.h"

namespace {

using client_test::DialogScript;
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

vismarc::CalendarOptions without_keyboard(vismarc::CalendarOptions o) {
  o.keyboard = false;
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
    // Keyboard mode is on unless the options say otherwise.
    {"keyboard_mode_by_default", with_initial(kApril5),
     [](FormSession& s) {
       s.key(Qt::Key_Right);
       s.key(Qt::Key_Return);
     },
     vismarc::PickedDate{Date{Year{2023}, Month{4}, Day{6}}, vismarc::IsoWeek{14}}},
    {"keyboard_off_takes_no_key_but_esc", without_keyboard(with_initial(kApril5)),
     [](FormSession& s) {
       s.key(Qt::Key_Right);
       s.key(Qt::Key_Return);
       s.key(Qt::Key_Escape);
     },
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
    {"keyboard_mode_by_default", kNov2023,
     [](FormSession& s) {
       s.key(Qt::Key_Right);
       s.key(Qt::Key_PageDown);
       s.key(Qt::Key_Return);
     },
     YearMonth{Year{2024}, Month{12}}},
    {"keyboard_esc_is_cancelar", kNov2023,
     [](FormSession& s) {
       s.key(Qt::Key_Right);
       s.key(Qt::Key_Escape);
     },
     std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, PickMonth, ::testing::ValuesIn(kMonthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without keyboard mode the month picker takes no key; the call leaves
// TECLADO-LINK as it found it, for callers of the raw protocol.
TEST(PickMonthKeys, WithoutKeyboardModeNoKeyActs) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  platform::SharedItem teclado{"TECLADO-LINK", 1};
  teclado.bind();
  teclado.bytes()[0] = '0';
  DialogScript dialog([](FormSession& s) {
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_Return}) s.key(k);
    EXPECT_EQ(s.text("Box-AA", "caption"), "2023");
    s.click("Box-BTNAce");
  });
  vismarc::MonthOptions options;
  options.initial = kNov2023;
  options.keyboard = false;
  EXPECT_EQ(vismarc::pick_month(options), kNov2023);
  EXPECT_EQ(teclado.bytes()[0], '0');
}

TEST(PickDateKeys, TheCallLeavesTheItemAsItFoundIt) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  platform::SharedItem teclado{"TECLADO-LINK", 1};
  teclado.bind();
  teclado.bytes()[0] = 'N';
  char during = 0;
  DialogScript dialog([&](FormSession& s) {
    during = teclado.bytes()[0];
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(vismarc::pick_date(with_initial(kApril5)), std::nullopt);
  EXPECT_EQ(during, 'S');
  EXPECT_EQ(teclado.bytes()[0], 'N');
  teclado.bytes()[0] = '0';
}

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

// --- Calls that cannot run now: refused at once, opening nothing.

// The code of the Error `call` throws; 0 when it throws none.
int error_code_of(const std::function<void()>& call) {
  try {
    call();
  } catch (const vismarc::Error& e) {
    return static_cast<int>(e.code());
  }
  return 0;
}

// What a call from a thread of its own gave, once it has returned; nothing
// when it has not within a second (the thread is then left to itself).
std::optional<int> code_from_another_thread() {
  auto done = std::make_shared<std::promise<int>>();
  std::future<int> code = done->get_future();
  std::thread caller([done] {
    done->set_value(error_code_of([] { vismarc::pick_date(with_initial(kApril5)); }));
  });
  if (code.wait_for(std::chrono::seconds(1)) != std::future_status::ready) {
    caller.detach();  // a call that hangs: the test fails on the missing code
    return std::nullopt;
  }
  // Joined, not left to end on its own: a thread still ending as the process
  // exits leaves Qt's data of it behind, which the leak checker reports.
  caller.join();
  return code.get();
}

constexpr int kBusy = static_cast<int>(vismarc::ErrorCode::busy);
constexpr int kWrongThread = static_cast<int>(vismarc::ErrorCode::wrong_thread);

// A pick asked for from the caller's own code while a dialog is open (a timer
// of the application, say) is busy; the open dialog then still picks by
// double click and still ends by Esc.
TEST(Busy, ACallInsideAnOpenDialogIsRefusedAndTheDialogGoesOn) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  const struct {
    const char* name;
    std::function<void(FormSession&)> end;
    std::optional<vismarc::PickedDate> expected;
  } cases[] = {
      {"double_click", [](FormSession& s) { s.double_click("Box-F2(3)"); }, kPickedApril5},
      {"esc", [](FormSession& s) { s.key(Qt::Key_Escape); }, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int nested = 0;
    DialogScript dialog([&](FormSession& s) {
      nested = error_code_of([] { vismarc::pick_month({}); });
      c.end(s);
    });
    EXPECT_EQ(vismarc::pick_date(with_initial(kApril5)), c.expected);
    EXPECT_EQ(nested, kBusy);
    EXPECT_EQ(dialog.opened(), 1);
  }
}

// From a thread other than the application's: busy while a dialog is open,
// wrong_thread when none is, each within a second.
TEST(WrongThread, ACallFromAnotherThreadIsRefusedAtOnce) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  std::optional<int> while_open;
  DialogScript dialog([&](FormSession& s) {
    while_open = code_from_another_thread();
    s.double_click("Box-F2(3)");
  });
  EXPECT_EQ(vismarc::pick_date(with_initial(kApril5)), kPickedApril5);
  EXPECT_EQ(while_open, kBusy);
  EXPECT_EQ(code_from_another_thread(), kWrongThread);
  EXPECT_EQ(dialog.opened(), 1);
}

// --- Placement.

struct PlaceCase {
  const char* name;
  vismarc::Placement where;
  vismarc::Size size;
  int left, top;
};

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr vismarc::Rect kParent{100, 50, 400, 300};

const PlaceCase kPlaceCases[] = {
    {"at_as_given", vismarc::At{7, 9}, {}, 7, 9},
    {"nothing_asked", std::monostate{}, {}, 0, 0},
    {"centred_designed_size", vismarc::CentredOn{kParent}, {}, 149, 28},
    {"centred_given_size", vismarc::CentredOn{kParent}, {200, 100}, 200, 150},
    {"centred_on_a_smaller_rect_overhangs_it", vismarc::CentredOn{{100, 50, 2, 2}}, {}, -50, -121},
    {"below", vismarc::Below{kParent}, {}, 100, 350},
    // The corners of extreme rectangles saturate at the ends of an int.
    {"below_past_int_max", vismarc::Below{{0, kMax, 10, kMax}}, {}, 0, kMax},
    {"below_past_int_min", vismarc::Below{{kMin, kMin, 10, -1}}, {}, kMin, kMin},
    {"centred_far_right_and_down", vismarc::CentredOn{{kMax, kMax, kMax, kMax}}, {}, kMax, kMax},
    {"centred_far_left_and_up", vismarc::CentredOn{{kMin, kMin, kMin, kMin}}, {}, kMin, kMin},
    {"centred_wide_dialog_on_the_left_edge",
     vismarc::CentredOn{{kMin, kMin, 0, 0}},
     {kMax, kMax},
     kMin,
     kMin},
    // Terms that would each overflow cancel out exactly in 64 bits.
    {"centred_extremes_cancel",
     vismarc::CentredOn{{kMin, kMax, kMax, kMin}},
     {1, 1},
     -1073741825,
     1073741823},
};

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, ComputesTheCornerAskedFor) {
  const PlaceCase& c = GetParam();
  const vismarc::At at = vismarc::place(c.where, c.size);
  EXPECT_EQ(at.left, c.left);
  EXPECT_EQ(at.top, c.top);
}

INSTANTIATE_TEST_SUITE_P(Cases, Place, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asked beyond every edge of the screen, up to the ends of an int, the dialog
// opens wholly inside the available area, and its Left reads where it is.
TEST(Placement, ADialogAskedOffTheScreenOpensInsideIt) {
  form_test::ensure_runtime();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    vismarc::Placement where;
    int left;  // as asked
  } asks[] = {
      {vismarc::At{area.right() - 10, area.bottom() - 10}, area.right() - 10},
      {vismarc::At{-5000, -5000}, -5000},
      {vismarc::At{area.right() + 500, area.top() + 10}, area.right() + 500},
      {vismarc::At{area.left() + 10, area.bottom() + 500}, area.left() + 10},
      {vismarc::At{kMin, kMin}, kMin},
      {vismarc::At{kMax, kMax}, kMax},
      {vismarc::CentredOn{{kMax, kMax, kMax, kMax}}, kMax},
      {vismarc::Below{{kMin, kMax, 10, kMax}}, kMin},
  };
  for (const auto& ask : asks) {
    QRect shown;
    std::int64_t left = 0;
    DialogScript dialog([&](FormSession& s) {
      shown = s.window()->frameGeometry();
      left = s.number("F-CALENDARIO", "Left");
      s.key(Qt::Key_Escape);
    });
    vismarc::CalendarOptions o = with_initial(kApril5);
    o.where = ask.where;
    vismarc::pick_date(o);
    EXPECT_TRUE(area.contains(shown)) << "Left asked " << ask.left;
    EXPECT_EQ(left, shown.x()) << "the form's Left reads where its window is";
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
