// The clock and date line, and moving the dialog by its background.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "calendar_session.h"

namespace calendar_test {
namespace {

// Drives the dialog through a FormSession while the test controls both the clock and the caller's
// settings. The clock tests set the switches before run, make TIMER1 fire and then read the
// captions of HORA and CAMPO-FECHA. The drag tests set the dialog's place, send a press, a move
// and a release, and compare the form's position with where it opened. Each session body ends with
// press_esc, so the checks on the form come before it, while the dialog is open.
class ClockTest : public CalendarTest {};

// Appends blanks up to 50 characters. The count is passed in because size() gives bytes: "Sábado,
// 08 de Abril de 2023" has 27 characters but is longer in UTF-8, and must still get 23 blanks. A
// count above 50 would wrap around, as the subtraction is unsigned.
std::string padded(const std::string& line, std::size_t characters) {
  return line + std::string(50 - characters, ' ');
}

TEST_F(ClockTest, TheClockAloneAdvances) {
  // The third switch turns on the clock and the fourth the date line, so here CAMPO-FECHA must
  // stay empty on every tick.
  caller.set_switches("1110");
  run("05042023", [&](FormSession& s) {
    s.raise("TIMER1", Event::Timer);
    EXPECT_EQ(s.text("HORA", "Caption"), "09:05:07");
    // The last two digits are cut off, not rounded: 9050899 shows as 09:05:08.
    clock.set(kToday, 9050899, kWednesday);
    s.raise("TIMER1", Event::Timer);
    EXPECT_EQ(s.text("HORA", "Caption"), "09:05:08");
    EXPECT_EQ(s.text("CAMPO-FECHA", "Caption"), "");
    press_esc(s);
  });
}

TEST_F(ClockTest, TheTimerTicksByItself) {
  caller.set_switches("1111");
  run("05042023", [&](FormSession& s) {
    // Waits in steps of 100, at most 30 of them, and stops as soon as a caption appears. A timer
    // that never fires ends in a failed comparison instead of a hang.
    for (int waited = 0; waited < 3000 && s.text("HORA", "Caption").empty(); waited += 100) {
      s.process(100);
    }
    EXPECT_EQ(s.text("HORA", "Caption"), "09:05:07");
    press_esc(s);
  });
}

struct LineCase {
  std::int32_t today;
  std::int32_t weekday;
  const char* line;
  std::size_t characters;
};

// GoogleTest finds this by its name and argument type and uses it to name the case in a failure
// message.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.today << " weekday " << c.weekday;
}

class DateLineTest : public ClockTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(DateLineTest, IsWrittenOutAndClearedToFullWidth) {
  const LineCase& c = GetParam();
  caller.set_switches("1101");
  run("05042023", [&](FormSession& s) {
    // A longer line first, so that a shorter one must clear what it leaves.
    clock.set(20230920, kTimeOfDay, 3);
    s.raise("TIMER1", Event::Timer);
    EXPECT_EQ(s.text("CAMPO-FECHA", "Caption"), padded("Miercoles, 20 de Septiembre de 2023", 35));
    // The weekday is given separately and must agree with the date, since the dialog takes the
    // day's name from it.
    clock.set(c.today, kTimeOfDay, c.weekday);
    s.raise("TIMER1", Event::Timer);
    EXPECT_EQ(s.text("CAMPO-FECHA", "Caption"), padded(c.line, c.characters));
    EXPECT_EQ(s.text("HORA", "Caption"), "");
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DateLineTest,
    ::testing::Values(LineCase{20230405, 3, "Miercoles, 05 de Abril de 2023", 30},
                      LineCase{20230531, 3, "Miercoles, 31 de Mayo de 2023", 29},
                      LineCase{20230601, 4, "Jueves, 01 de Junio de 2023", 27},
                      LineCase{20230403, 1, "Lunes, 03 de Abril de 2023", 26},
                      LineCase{20230408, 6, "Sábado, 08 de Abril de 2023", 27}));

TEST_F(ClockTest, AFailingServiceRepeatsItsLastValue) {
  caller.set_switches("1111");
  run("05042023", [&](FormSession& s) {
    // This tick gives both services a good value to fall back on; without it there would be
    // nothing to repeat.
    s.raise("TIMER1", Event::Timer);
    // The new values differ from the old in every part, so a repeated one can be told apart. Only
    // the date is still read: the line moves on to the 6th but keeps the old weekday name.
    clock.set(20230406, 9050899, 4);
    clock.fail_time(true);
    clock.fail_weekday(true);
    s.raise("TIMER1", Event::Timer);
    EXPECT_EQ(s.text("HORA", "Caption"), "09:05:07");
    EXPECT_EQ(s.text("CAMPO-FECHA", "Caption"),
              padded("Miercoles, 06 de Abril de 2023", 30));  // the weekday read before
    press_esc(s);
  });
}

class DragTest : public CalendarTest {};

TEST_F(DragTest, TheLeftButtonOnTheBackgroundMovesTheDialog) {
  caller.set_place(200, 150, 0, 0);
  run("05042023", [&](FormSession& s) {
    const QPoint press{290, 335};  // below and right of every control
    s.mouse_down(kForm, press);
    s.mouse_move(kForm, press + QPoint{10, 5});
    // The form moves by the pointer's offset from the press point: 200 + 10 across and 150 + 5
    // down.
    EXPECT_EQ(s.number(kForm, "Left"), 210);
    EXPECT_EQ(s.number(kForm, "Top"), 155);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 2);
    // The form followed the pointer, which is back at the press point on it.
    s.mouse_up(kForm, press);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 99);
    EXPECT_EQ(s.number(kForm, "Left"), 210);
    EXPECT_EQ(s.number(kForm, "Top"), 155);
    // Released: moving no longer drags.
    s.mouse_move(kForm, press + QPoint{5, 5});  // no button held
    // A drag still in progress would have added 5 and given 215.
    EXPECT_EQ(s.number(kForm, "Left"), 210);
    press_esc(s);
  });
}

// Asked partly beyond the screen's right and bottom edges, the dialog opens
// inside it, and a drag moves it from there: the window keeps its place under
// the pointer from the first move on. The items keep what the caller asked.
TEST_F(DragTest, ADialogBroughtOntoTheScreenFollowsThePointer) {
  form_test::ensure_runtime();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint asked{area.right() - 180, area.bottom() - 200};
  caller.set_place(asked.x(), asked.y(), 0, 0);
  run("05042023", [&](FormSession& s) {
    const QPoint shown = s.window()->pos();
    ASSERT_EQ(shown, QPoint(area.right() + 1 - 302, area.bottom() + 1 - 345));
    const QPoint press{290, 335};
    const QPoint grip = s.window()->mapToGlobal(press);
    s.mouse_down(kForm, press);
    QPoint moved;
    for (const QPoint step : {QPoint{-10, -5}, QPoint{-30, -40}}) {
      // The window follows, so the pointer is over the press point again.
      s.mouse_move(kForm, press + step);
      moved += step;
      EXPECT_EQ(s.window()->pos(), shown + moved);
      EXPECT_EQ(s.window()->mapToGlobal(press), grip + moved);
      EXPECT_EQ(s.number(kForm, "Left"), shown.x() + moved.x());
      EXPECT_EQ(s.number(kForm, "Top"), shown.y() + moved.y());
    }
    s.mouse_up(kForm, press);
    press_esc(s);
  });
  EXPECT_EQ(caller.left.get(), asked.x());
  EXPECT_EQ(caller.top.get(), asked.y());
}

TEST_F(DragTest, TheRightButtonDoesNotDrag) {
  caller.set_place(200, 150, 0, 0);
  run("05042023", [&](FormSession& s) {
    const QPoint press{290, 335};
    s.mouse_down(kForm, press, Qt::RightButton);
    s.mouse_move(kForm, press + QPoint{10, 5});  // the right button held
    EXPECT_EQ(s.number(kForm, "Left"), 200);
    EXPECT_EQ(s.number(kForm, "Top"), 150);
    s.mouse_up(kForm, press + QPoint{10, 5}, Qt::RightButton);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 99);
    press_esc(s);
  });
}

TEST_F(DragTest, APressOnAButtonBelongsToTheButton) {
  caller.set_place(200, 150, 0, 0);
  run("05042023", [&](FormSession& s) {
    // The same offset of 10 and 5 that moves the form when the press is on its background; here it
    // must not reach the form.
    s.mouse_down("Box-Info", {20, 10});
    s.mouse_move("Box-Info", {30, 15});
    s.mouse_up("Box-Info", {30, 15});
    EXPECT_EQ(s.number(kForm, "Left"), 200);
    EXPECT_EQ(s.number(kForm, "Top"), 150);
    press_esc(s);
  });
}

}  // namespace
}  // namespace calendar_test
