// Both dialogs opened again, as the runtime keeps them between opens, against
// the same open built anew: after each way of working in the open before and
// of closing it, every property of every control, the picture, the focus and
// the shared items the caller reads are the same.

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar_session.h"
#include "tests/platform/form_state.h"
#include "vismarc/month_picker_items.h"

namespace calendar_test {
namespace {

using form_test::capture;
using form_test::differences_text;
using form_test::FormReuse;
using form_test::FormState;

// What a second open shows, before and after the same input, and what it
// leaves in the shared items.
struct Seen {
  // Captured before any input reaches the second open.
  FormState at_open;
  FormState after_input;
  // The items joined into one string after the dialog has ended.
  std::string items;
  // Turns null when the window is destroyed, so a new window at the same address is not taken for
  // the old one.
  QPointer<QWidget> window;
};

// Keeps the cursor of an entry field from blinking, which would make two
// pictures of one form differ.
class SteadyCursor {
 public:
  // The old flash time is stored before it is set to 0, which Qt takes as no blinking; the
  // destructor puts it back. The setting is application-wide.
  SteadyCursor() : flash_(QApplication::cursorFlashTime()) { QApplication::setCursorFlashTime(0); }
  ~SteadyCursor() { QApplication::setCursorFlashTime(flash_); }
  // A copy would restore the application's setting a second time, at the end of its own life.
  SteadyCursor(const SteadyCursor&) = delete;
  SteadyCursor& operator=(const SteadyCursor&) = delete;

 private:
  int flash_;
};

// The checks do not stop at the first difference, so one failure shows whether the forms already
// differed on opening or only after the input.
void expect_same(const Seen& reused, const Seen& fresh) {
  EXPECT_EQ(differences_text(reused.at_open, fresh.at_open), "") << "as opened";
  EXPECT_EQ(differences_text(reused.after_input, fresh.after_input), "") << "after the input";
  EXPECT_EQ(reused.items, fresh.items) << "the shared items";
}

// --- F-CALENDARIO

struct CalendarOpen {
  const char* name;
  void (*work)(FormSession& s);  // what the first open does, ending it
  // BTNTODAY, COLSEM, TIME, DATE of the second open.
  const char* switches = "1111";
  int width = 0;  // of both opens; 0 the designed width
};

void PrintTo(const CalendarOpen& c, std::ostream* os) {
  *os << c.name;
}

// The real pointer onto a control from the window's background: a first move
// into a window enters no control.
void point_at_from_background(FormSession& s, std::string_view control) {
  s.mouse_move(std::string(kForm), {295, 340});
  s.enter(control);
}

// Under X the window system's own pointer, which QTest's input leaves where it
// is: moved by xdotool, so that Qt hears of it as from a user. Elsewhere the
// same input as point_at_from_background.
bool real_x_pointer() {
  return QGuiApplication::platformName() == QLatin1String("xcb") &&
         std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

void move_x_pointer(QPoint global) {
  const std::string command = "xdotool mousemove --sync " + std::to_string(global.x()) + " " +
                              std::to_string(global.y()) + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

void pointer_onto(FormSession& s, std::string_view control) {
  if (!real_x_pointer()) {
    point_at_from_background(s, control);
    return;
  }
  move_x_pointer(s.window()->mapToGlobal(QPoint{295, 340}));
  s.process(50);
  move_x_pointer(s.window()->mapToGlobal(s.place(control).center()));
  for (int i = 0; i < 40 && !s.widget(control)->underMouse(); ++i) s.process(10);
  EXPECT_TRUE(s.widget(control)->underMouse()) << control;
}

// Takes the pointer off the window before the next open.
void pointer_away(FormSession& s) {
  if (real_x_pointer()) {
    move_x_pointer(s.window()->mapToGlobal(QPoint{-40, -40}));
    s.process(50);
  } else {
    s.leave(std::string(kForm));
  }
}

// From the entry of March 2023 two steps lead to May, which is on display when Esc closes the
// dialog.
void step_and_escape(FormSession& s) {
  s.click("Box-PageRight");
  s.click("Box-PageRight");
  s.key(Qt::Key_Escape);
}

void pick_from_the_month_panel(FormSession& s) {
  s.click("Box-Info");  // the month panel
  s.click(month_box(6));
  // 1 June 2023 is a Thursday, so row 3, column 4 is the 15th. The double click ends the dialog.
  s.double_click(day_box(3, 4));
}

void leave_the_year_panel_open(FormSession& s) {
  s.click("Box-Info");
  s.click("Box-Info");  // the year panel
  s.click("Box-PageDown");
  // Closes with the year panel still open and its page moved, neither of which may show in the
  // next open.
  s.request_close();
}

void drag_type_and_hover(FormSession& s) {
  // Near the lower right corner of a window of 302 by 345.
  const QPoint press{290, 335};  // the background
  s.mouse_down(std::string(kForm), press);
  s.mouse_move(std::string(kForm), press + QPoint{12, 7});
  s.mouse_up(std::string(kForm), press + QPoint{12, 7});
  s.type_text("CAMPO1", "11");
  s.type_text("CAMPO2", "1999");
  QWidget* bar = s.widget("SCROLL2");
  // Three pixels from the right edge at half height, taken from the bar's actual size and not from
  // the design.
  s.click_at("SCROLL2", {bar->width() - 3, bar->height() / 2});
  // Leaving first makes the following enter a new one. No leave comes after it, so the dialog
  // closes with the box still hovered.
  s.leave(day_box(2, 3));
  s.enter(day_box(2, 3));
  s.key(Qt::Key_Escape);
}

// The pointer left on "Hoy", then on the date line, when Esc ends the
// dialog; the next open hides both.
void hover_hoy_and_the_date_line(FormSession& s) {
  point_at_from_background(s, "Box-BTNHOY");
  pointer_onto(s, "CAMPO-FECHA");
  s.key(Qt::Key_Escape);
}

// The pointer on an entry field, whose own cursor is the text cursor, when
// Esc ends the dialog; it has gone elsewhere before the next open.
void hover_an_entry_field(FormSession& s) {
  pointer_onto(s, "CAMPO1");
  s.key(Qt::Key_Escape);
  pointer_away(s);
}

void today_and_escape(FormSession& s) {
  s.click("Box-PageLeft");
  s.click("Box-BTNHOY");
  s.key(Qt::Key_Escape);
}

class CalendarReuseTest : public CalendarTest, public ::testing::WithParamInterface<CalendarOpen> {
 protected:
  void set_items(const char* switches = "1111") {
    caller.set_switches(switches);
    caller.set_place(0, 0, GetParam().width, 0);
    caller.num_sem.bytes()[0] = caller.num_sem.bytes()[1] = '0';
    caller.dia_sem.bytes()[0] = '0';
  }

  std::string items() const {
    return caller.fecha_text() + "|" + caller.num_sem_text() + "|" + caller.dia_sem_text() + "|" +
           std::to_string(caller.left.get()) + "," + std::to_string(caller.top.get()) + "," +
           std::to_string(caller.width.get()) + "," + std::to_string(caller.height.get());
  }

  // The first open worked on as `work` says, then the dialog opened again on
  // 5 April 2023, a month step and a day picked.
  Seen second_open(bool reuse, void (*work)(FormSession&)) {
    FormReuse setting(reuse);
    QPointer<QWidget> first;
    set_items();
    run("15032023", [&](FormSession& s) {
      first = s.window();
      work(s);
    });
    set_items(GetParam().switches);
    Seen seen;
    run("05042023", [&](FormSession& s) {
      seen.window = s.window();
      seen.at_open = capture(s.window());
      // What both must be, not only alike: the focus on the date field, and
      // over the window the dialog's own pointer.
      EXPECT_EQ(form_test::window_fact(seen.at_open, "focus"), "CAMPO3")
          << (reuse ? "reopened" : "built anew");
      EXPECT_TRUE(
          form_test::window_fact(seen.at_open, "window cursor").starts_with("Qt::BitmapCursor"))
          << (reuse ? "reopened: " : "built anew: ")
          << form_test::window_fact(seen.at_open, "window cursor");
      s.click("Box-PageRight");
      s.click(day_box(3, 2));
      seen.after_input = capture(s.window());
      press_esc(s);
    });
    seen.items = items();
    EXPECT_EQ(!first.isNull() && seen.window == first, reuse)
        << (reuse ? "the second open built its own dialog" : "the first dialog was kept");
    return seen;
  }

  SteadyCursor steady;
};

TEST_P(CalendarReuseTest, OpensAgainAsItOpensNew) {
  // The same work comes before both second opens, so the reuse setting is the only thing that
  // differs between the two results.
  const Seen fresh = second_open(false, GetParam().work);
  const Seen reused = second_open(true, GetParam().work);
  expect_same(reused, fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Closings, CalendarReuseTest,
    ::testing::Values(
        CalendarOpen{"MonthStepsThenEsc", step_and_escape},
        CalendarOpen{"MonthPanelThenADayPicked", pick_from_the_month_panel},
        CalendarOpen{"YearPanelOpenThenTheWindowClosed", leave_the_year_panel_open},
        CalendarOpen{"DraggedTypedHoveredThenEsc", drag_type_and_hover},
        CalendarOpen{"TodayThenEsc", today_and_escape},
        CalendarOpen{"HoyAndTheDateLineHoveredThenHidden", hover_hoy_and_the_date_line, "0100"},
        CalendarOpen{"AnEntryFieldHoveredThenEsc", hover_an_entry_field, "1111", 850}),
    [](const auto& info) { return std::string(info.param.name); });

// The window system may activate a dialog before Qt has noted for it the
// control its program gave the focus to; Qt then focuses the window itself.
// The fixture makes that happen at every activation: it takes the note away.
class LostFocusNote : public QObject {
 public:
  LostFocusNote() { QApplication::instance()->installEventFilter(this); }
  ~LostFocusNote() override { QApplication::instance()->removeEventFilter(this); }
  LostFocusNote(const LostFocusNote&) = delete;
  LostFocusNote& operator=(const LostFocusNote&) = delete;
  int taken = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::WindowActivate && window != nullptr && window->isWindow() &&
        window->objectName() == kForm.data()) {
      if (QWidget* noted = window->focusWidget(); noted != nullptr && noted != window) {
        noted->clearFocus();
        ++taken;
      }
    }
    return false;
  }
};

TEST_F(CalendarTest, OpensWithTheFocusOnTheDateFieldAlsoWhenActivatedEarly) {
  caller.set_switches("1111");
  for (const bool reuse : {false, true}) {
    SCOPED_TRACE(reuse ? "kept" : "built anew");
    const FormReuse setting(reuse);
    run("05042023", [&](FormSession& s) { press_esc(s); });
    LostFocusNote lost;
    run("05042023", [&](FormSession& s) {
      static_cast<void>(QTest::qWaitForWindowActive(s.window(), 2000));
      s.process();
      ASSERT_GT(lost.taken, 0) << "the fixture took nothing away";
      const QWidget* focus = QApplication::focusWidget();
      EXPECT_EQ(focus != nullptr ? focus->objectName().toStdString() : "none", "CAMPO3");
      press_esc(s);
    });
  }
}

// --- F-MESES

// The month picker's caller side: the items Tornel passes it.
struct MonthsCaller : vismarc::MonthPickerItems {
  MonthsCaller() { bind_items(); }
  void set(std::string_view entry) {
    // Copies at most eight characters and adds no terminator; a shorter entry would leave the rest
    // of the item as it was.
    entry.copy(fecha_link.bytes().data(), 8);
    left_link.set(100);
    top_link.set(100);
    width_link.set(302);
    height_link.set(345);
  }
  std::string items() const {
    return std::string(fecha_link.text()) + "|" + std::to_string(left_link.get()) + "," +
           std::to_string(top_link.get()) + "," + std::to_string(width_link.get()) + "," +
           std::to_string(height_link.get());
  }
};

struct MonthsOpen {
  const char* name;
  void (*work)(FormSession& s);
};

void PrintTo(const MonthsOpen& c, std::ostream* os) {
  *os << c.name;
}

// Does not derive from CalendarTest, so it brings its own caller, error log and fixed clock, and
// prepares the runtime itself.
class MonthsReuseTest : public ::testing::TestWithParam<MonthsOpen> {
 protected:
  void SetUp() override { form_test::ensure_runtime(); }
  // An error logged during any of the four opens fails the test, even when the forms compare
  // equal.
  void TearDown() override { EXPECT_TRUE(errors.empty()) << errors.joined(); }

  Seen second_open(bool reuse, void (*work)(FormSession&)) {
    FormReuse setting(reuse);
    QPointer<QWidget> first;
    caller.set("00062021");
    form_test::run_form_with("F-MESES", "Vismarc.DLL", [&](FormSession& s) {
      first = s.window();
      work(s);
    });
    // The first open may have changed the date, so the caller is set again, to another month and
    // year.
    caller.set("00042023");
    Seen seen;
    form_test::run_form_with("F-MESES", "Vismarc.DLL", [&](FormSession& s) {
      seen.window = s.window();
      seen.at_open = capture(s.window());
      s.click("BoxMeses(9)");
      seen.after_input = capture(s.window());
      // Ends by accepting, not by Esc as in the calendar's test, so the items compared include the
      // result of a choice.
      s.click("Box-BTNAce");
    });
    seen.items = caller.items();
    EXPECT_EQ(!first.isNull() && seen.window == first, reuse)
        << (reuse ? "the second open built its own dialog" : "the first dialog was kept");
    return seen;
  }

  MonthsCaller caller;
  form_test::ErrorLog errors;
  form_test::FixedClock clock{20241231, 12000000, 2};
  SteadyCursor steady;
};

TEST_P(MonthsReuseTest, OpensAgainAsItOpensNew) {
  const Seen fresh = second_open(false, GetParam().work);
  const Seen reused = second_open(true, GetParam().work);
  expect_same(reused, fresh);
}

// The lambdas capture nothing and so convert to the function pointer in MonthsOpen.
INSTANTIATE_TEST_SUITE_P(Closings, MonthsReuseTest,
                         ::testing::Values(MonthsOpen{"AYearOnAndAMonthAccepted",
                                                      [](FormSession& s) {
                                                        s.click("Box-AARight");
                                                        s.click("BoxMeses(2)");
                                                        s.click("Box-BTNAce");
                                                      }},
                                           MonthsOpen{"HoveredThenCancelled",
                                                      [](FormSession& s) {
                                                        // The pointer goes to the window's corner before it
                                                        // enters a month button.
                                                        s.mouse_move("F-MESES", {1, 1});
                                                        s.enter("BoxMeses(7)");
                                                        s.click("Box-AALeft");
                                                        s.click("Box-BTNCan");
                                                      }},
                                           MonthsOpen{"TheWindowClosed",
                                                      [](FormSession& s) { s.request_close(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calendar_test
