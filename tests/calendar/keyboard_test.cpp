// Keyboard mode, through real key events: each key moves the day as the
// clicks it stands for would, Return and Space pick as a double click does,
// and without the mode the same keys change nothing.

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <tuple>

#include "calendar_session.h"
#include "engine/date.h"

namespace calendar_test {
namespace {

using std::chrono::days;
using std::chrono::months;
using std::chrono::sys_days;
using std::chrono::year_month_day;
using std::chrono::years;

struct Key {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

void PrintTo(const Key& k, std::ostream* os) {
  *os << k.name;
}

const Key kLeft{"Left", Qt::Key_Left, Qt::NoModifier};
const Key kRight{"Right", Qt::Key_Right, Qt::NoModifier};
const Key kUp{"Up", Qt::Key_Up, Qt::NoModifier};
const Key kDown{"Down", Qt::Key_Down, Qt::NoModifier};
const Key kPageUp{"PageUp", Qt::Key_PageUp, Qt::NoModifier};
const Key kPageDown{"PageDown", Qt::Key_PageDown, Qt::NoModifier};
const Key kYearBack{"Shift+PageUp", Qt::Key_PageUp, Qt::ShiftModifier};
const Key kYearOn{"Shift+PageDown", Qt::Key_PageDown, Qt::ShiftModifier};
const Key kHome{"Home", Qt::Key_Home, Qt::NoModifier};
const Key kEnd{"End", Qt::Key_End, Qt::NoModifier};
const Key kReturn{"Return", Qt::Key_Return, Qt::NoModifier};
const Key kSpace{"Space", Qt::Key_Space, Qt::NoModifier};
const Key kTab{"Tab", Qt::Key_Tab, Qt::NoModifier};
const Key kBackTab{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier};

void press(FormSession& s, const Key& k) {
  s.key(k.key, k.modifiers);
}

std::string ddmmyyyy(year_month_day d) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u%02u%04d", static_cast<unsigned>(d.day()),
                static_cast<unsigned>(d.month()), static_cast<int>(d.year()));
  return text;
}

year_month_day from_ddmmyyyy(const std::string& t) {
  return year_month_day{std::chrono::year{std::stoi(t.substr(4, 4))},
                        std::chrono::month{static_cast<unsigned>(std::stoi(t.substr(2, 2)))},
                        std::chrono::day{static_cast<unsigned>(std::stoi(t.substr(0, 2)))}};
}

// The day of another month, where the day itself is not in it: the last.
year_month_day in_month(std::chrono::year_month ym, std::chrono::day d) {
  const std::chrono::day last = (ym / std::chrono::last).day();
  return ym / (d < last ? d : last);
}

// What a key should lead to, worked out with <chrono> rather than the engine.
year_month_day expected_day(year_month_day from, const Key& k) {
  const std::chrono::year_month ym = from.year() / from.month();
  if (k.key == Qt::Key_Left) return sys_days{from} - days{1};
  if (k.key == Qt::Key_Right) return sys_days{from} + days{1};
  if (k.key == Qt::Key_Up) return sys_days{from} - days{7};
  if (k.key == Qt::Key_Down) return sys_days{from} + days{7};
  const bool shift = k.modifiers.testFlag(Qt::ShiftModifier);
  if (k.key == Qt::Key_PageUp) return in_month(shift ? ym - years{1} : ym - months{1}, from.day());
  if (k.key == Qt::Key_PageDown)
    return in_month(shift ? ym + years{1} : ym + months{1}, from.day());
  if (k.key == Qt::Key_Home) return ym / 1;
  return ym / std::chrono::last;
}

int iso_week(year_month_day d) {
  return static_cast<int>(
      engine::iso_week(engine::Date{engine::Year{static_cast<int>(d.year())},
                                    engine::Month{static_cast<int>(unsigned(d.month()))},
                                    engine::Day{static_cast<int>(unsigned(d.day()))}}));
}

class KeyboardTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    teclado.bind();
    keyboard(true);
  }
  void TearDown() override {
    keyboard(false);
    CalendarTest::TearDown();
  }
  void keyboard(bool on) { teclado.bytes()[0] = on ? 'S' : '0'; }

  platform::SharedItem teclado{"TECLADO-LINK", 1};
};

// --- Each key from a set of starting days.

class DayKeyTest : public KeyboardTest,
                   public ::testing::WithParamInterface<std::tuple<const char*, Key>> {};

TEST_P(DayKeyTest, MovesTheDayAsItsClicksWould) {
  const auto& [entry, k] = GetParam();
  const year_month_day from = from_ddmmyyyy(entry);
  const year_month_day to = expected_day(from, k);
  // The grid shows the years 1700 to 2300; a key that would leave them does nothing.
  const bool moves = to.year() >= std::chrono::year{1700} && to.year() <= std::chrono::year{2300};
  run(entry, [&](FormSession& s) {
    const std::string week_before = caller.num_sem_text();
    press(s, k);
    EXPECT_TRUE(s.open());
    if (moves) {
      EXPECT_EQ(caller.fecha_text(), ddmmyyyy(to));
      char week[3];
      std::snprintf(week, sizeof week, "%02d", iso_week(to));
      EXPECT_EQ(caller.num_sem_text(), week);
      EXPECT_EQ(s.text("CAMPO3", "Text"), ddmmyyyy(to));
      EXPECT_EQ(s.number("CAMPO4", "Text"), iso_week(to));
      expect_month_on_display(s, static_cast<int>(unsigned(to.month())),
                              static_cast<int>(to.year()));
    } else {
      EXPECT_EQ(caller.fecha_text(), entry);
      EXPECT_EQ(caller.num_sem_text(), week_before);
      EXPECT_EQ(s.text("CAMPO4", "Text"), "");
    }
    press_esc(s);
  });
  EXPECT_EQ(caller.num_sem_text(), "00");
}

INSTANTIATE_TEST_SUITE_P(FromDays, DayKeyTest,
                         ::testing::Combine(::testing::Values("01042023",  // a first of the month
                                                              "30042023",  // a last
                                                              "31012023",  // a 31st before February
                                                              "31122023",  // the year's end
                                                              "29022024",  // a leap day
                                                              "01011700",  // the range's first day
                                                              "31122300"),  // and its last
                                            ::testing::Values(kLeft, kRight, kUp, kDown, kPageUp,
                                                              kPageDown, kYearBack, kYearOn, kHome,
                                                              kEnd)));

// --- Return and Space pick as a double click on that day does.

struct Items {
  std::string fecha, num_sem, dia_sem;
  std::int32_t left, top, width, height;
  friend bool operator==(const Items&, const Items&) = default;
};

void PrintTo(const Items& i, std::ostream* os) {
  *os << "FECHA-LINK " << i.fecha << " NUM-SEM-LINK " << i.num_sem << " DIA-SEM-LINK " << i.dia_sem
      << " at " << i.left << "," << i.top << " " << i.width << "x" << i.height;
}

struct PickCase {
  const char* entry;
  std::vector<Key> keys;  // ending in Return or Space
  // The same with the mouse: month arrows to click first, then the day box.
  std::vector<const char*> clicks;
  int row, element;
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.entry;
  for (const Key& k : c.keys) *os << " " << k.name;
}

class PickKeyTest : public KeyboardTest, public ::testing::WithParamInterface<PickCase> {
 protected:
  Items items() const {
    return {caller.fecha_text(), caller.num_sem_text(), caller.dia_sem_text(), caller.left.get(),
            caller.top.get(),    caller.width.get(),    caller.height.get()};
  }
};

TEST_P(PickKeyTest, EndsWithTheItemsOfADoubleClickOnThatDay) {
  const PickCase& c = GetParam();
  keyboard(false);
  run(c.entry, [&](FormSession& s) {
    for (const char* box : c.clicks) s.click(box);
    s.double_click(day_box(c.row, c.element));
    EXPECT_FALSE(s.open());
  });
  const Items by_mouse = items();

  keyboard(true);
  run(c.entry, [&](FormSession& s) {
    for (const Key& k : c.keys) press(s, k);
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(items(), by_mouse);
  EXPECT_NE(caller.num_sem_text(), "00");
}

INSTANTIATE_TEST_SUITE_P(
    Picks, PickKeyTest,
    ::testing::Values(
        // 5 April 2023 is row 2, box 3; seven days on, the 12th is row 3, box 3.
        PickCase{"05042023", {kReturn}, {}, 2, 3}, PickCase{"05042023", {kSpace}, {}, 2, 3},
        PickCase{"05042023",
                 {kRight, kRight, kRight, kRight, kRight, kRight, kRight, kReturn},
                 {},
                 3,
                 3},
        // 30 April, Right: 1 May, which is row 1, box 1 of May 2023.
        PickCase{"30042023", {kRight, kSpace}, {"Box-PageRight"}, 1, 1},
        // 1 January 2024, Up: 25 December 2023, row 5, box 1.
        PickCase{"01012024", {kUp, kReturn}, {"Box-PageLeft"}, 5, 1},
        // 31 January 2024, Page Down: 29 February 2024, row 5, box 4.
        PickCase{"31012024", {kPageDown, kReturn}, {"Box-PageRight"}, 5, 4}));

// --- Tab, and Return on the buttons it reaches.

TEST_F(KeyboardTest, TabReachesTheArrowsTheTitleAndHoyWhoseReturnIsTheirClick) {
  run("05042023", [&](FormSession& s) {
    // From the grid: "Hoy", then round to the previous-month arrow.
    press(s, kTab);
    press(s, kTab);
    press(s, kReturn);
    expect_month_on_display(s, 3, 2023);
    press(s, kTab);  // the title
    press(s, kTab);  // the next-month arrow
    press(s, kReturn);
    press(s, kReturn);
    expect_month_on_display(s, 5, 2023);
    press(s, kBackTab);  // the title again
    press(s, kReturn);
    EXPECT_TRUE(s.visible("PANTA-MESES"));
    // The focus is on the panel's month, May: Right and Return choose June.
    press(s, kRight);
    press(s, kReturn);
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    expect_month_on_display(s, 6, 2023);
    // The grid again, on the 5th of June: Return picks it.
    press(s, kReturn);
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(caller.fecha_text(), "05062023");
  EXPECT_EQ(caller.num_sem_text(), "23");
}

TEST_F(KeyboardTest, TheYearPanelsButtonsTakeTheArrowsAndReturn) {
  run("15042023", [&](FormSession& s) {
    press(s, kBackTab);  // from the grid to the next-month arrow
    press(s, kBackTab);  // the title
    press(s, kReturn);   // the month panel
    press(s, kBackTab);  // the next-month arrow
    press(s, kBackTab);  // the title
    press(s, kReturn);   // the year panel, its page 2020 to 2031
    EXPECT_TRUE(s.visible("PANTA-ANNOS"));
    EXPECT_EQ(s.text("Box-InfoAA", "caption"), "2021 - 2030");
    // The focus is on 2023 (button 4); Down and Right: 2028.
    press(s, kDown);
    press(s, kRight);
    press(s, kReturn);
    EXPECT_FALSE(s.visible("PANTA-ANNOS"));
    EXPECT_TRUE(s.visible("PANTA-MESES"));
    expect_month_on_display(s, 4, 2028);
    // The month panel's focus is on April: Return chooses it, and the grid shows.
    press(s, kReturn);
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    press(s, kEnd);
    press(s, kReturn);
  });
  EXPECT_EQ(caller.fecha_text(), "30042028");
}

TEST_F(KeyboardTest, EscCancelsAsItAlwaysDoes) {
  run("05042023", [&](FormSession& s) {
    press(s, kRight);
    press_esc(s);
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(caller.fecha_text(), "06042023");
  EXPECT_EQ(caller.num_sem_text(), "00");
}

// --- The focus, which a screen reader follows and the focus mark shows.

bool focused(FormSession& s, const std::string& control) {
  QAccessibleInterface* a = s.accessible(control);
  return a != nullptr && a->state().focused;
}

TEST_F(KeyboardTest, TheFocusOpensOnTheMarkedDayAndMovesWithIt) {
  run("05042023", [&](FormSession& s) {
    EXPECT_TRUE(s.flag(kForm, "FocusMark"));
    EXPECT_TRUE(focused(s, day_box(2, 3)));
    press(s, kRight);  // the 6th
    EXPECT_TRUE(focused(s, day_box(2, 4)));
    EXPECT_FALSE(focused(s, day_box(2, 3)));
    press(s, kDown);  // the 13th
    EXPECT_TRUE(focused(s, day_box(3, 4)));
    press(s, kPageDown);  // 13 May, a Saturday in the second row
    EXPECT_TRUE(focused(s, day_box(2, 6)));
    press(s, kTab);
    EXPECT_TRUE(focused(s, "Box-BTNHOY"));
    press(s, kTab);
    EXPECT_TRUE(focused(s, "Box-PageLeft"));
    press(s, kTab);
    EXPECT_TRUE(focused(s, "Box-Info"));
    press(s, kReturn);  // the month panel, on May
    EXPECT_TRUE(focused(s, month_box(5)));
    press(s, kReturn);  // back to the grid, on the 13th
    EXPECT_TRUE(focused(s, day_box(2, 6)));
    press_esc(s);
  });
}

// Each new date is spoken: a listening screen reader hears of the box the
// focus lands on, by the focus moving there or, where the new month puts
// the day in the same box, by that box's new name; and of the new title.
struct SpokenStep {
  const char* from;
  Key key;
  const char* box;
  const char* name;
  QAccessible::Event told;
};

void PrintTo(const SpokenStep& c, std::ostream* os) {
  *os << c.from << " " << c.key.name;
}

class SpokenStepTest : public KeyboardTest, public ::testing::WithParamInterface<SpokenStep> {};

TEST_P(SpokenStepTest, TheFocusedDayIsTold) {
  const SpokenStep& c = GetParam();
  run(c.from, [&](FormSession& s) {
    form_test::ListeningReader reader;
    press(s, c.key);
    s.process();
    EXPECT_TRUE(focused(s, c.box));
    EXPECT_EQ(s.accessible(c.box)->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_TRUE(reader.told(c.box, c.told));
    const bool new_month = std::string(c.from).substr(2) != caller.fecha_text().substr(2);
    EXPECT_EQ(reader.told("Box-Info", QAccessible::NameChanged), new_month)
        << "the title is told when the month changes";
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpokenStepTest,
    ::testing::Values(
        SpokenStep{"05042023", kRight, "Box-F2(4)", "jueves, 6 de abril de 2023",
                   QAccessible::Focus},
        // February and March 2023 both begin on a Wednesday: the 5th stays in its box.
        SpokenStep{"05022023", kPageDown, "Box-F1(7)", "domingo, 5 de marzo de 2023",
                   QAccessible::NameChanged},
        SpokenStep{"30042023", kRight, "Box-F1(1)", "lunes, 1 de mayo de 2023",
                   QAccessible::Focus}));

// A click moves the focus with the day too, and a month step by the mouse
// keeps it on the same day of the new month.
TEST_F(KeyboardTest, TheMouseMovesTheFocusAsTheKeysDo) {
  run("05042023", [&](FormSession& s) {
    s.click(day_box(3, 1));  // the 10th
    EXPECT_TRUE(focused(s, day_box(3, 1)));
    s.click("Box-PageRight");  // 10 May, a Wednesday
    press(s, kRight);
    EXPECT_EQ(caller.fecha_text(), "11052023");
    EXPECT_TRUE(focused(s, day_box(2, 4)));
    press_esc(s);
  });
}

// A scroll bar's button released away from the bar leaves the grid on the old
// month; a key works on the month on display, so it first repaints the grid as
// the release over the bar would have.
TEST_F(KeyboardTest, AKeyOnAGridLeftBehindMovesInTheMonthOnDisplay) {
  caller.set_place(100, 100, 850, 345);  // wide enough to show the scroll bars
  run("15032023", [&](FormSession& s) {
    const QWidget* bar = s.widget("SCROLL2");
    s.mouse_down("SCROLL2", {bar->width() - 3, bar->height() / 2});
    s.mouse_up("CAMPO4", {2, 2});
    ASSERT_EQ(s.text("Box-Info", "caption"), "Marzo de 2024");
    ASSERT_EQ(s.number(day_box(1, 3), "caption"), 1) << "the grid still shows March 2023";
    press(s, kRight);
    EXPECT_EQ(caller.fecha_text(), "16032024");
    expect_month_on_display(s, 3, 2024);
    EXPECT_TRUE(focused(s, day_box(3, 6)));  // Saturday 16 March 2024
    press_esc(s);
  });
}

// --- Without keyboard mode.

class WithoutKeyboardTest : public KeyboardTest, public ::testing::WithParamInterface<char> {};

TEST_P(WithoutKeyboardTest, TheSameKeysChangeNothing) {
  teclado.bytes()[0] = GetParam();
  run("05042023", [&](FormSession& s) {
    EXPECT_EQ(QApplication::focusWidget(), s.widget("CAMPO3"));
    EXPECT_FALSE(s.flag(kForm, "FocusMark"));
    const std::string week = caller.num_sem_text();
    for (const Key& k : {kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kYearBack, kYearOn, kHome,
                         kEnd, kTab, kBackTab, kReturn, kSpace}) {
      SCOPED_TRACE(k.name);
      press(s, k);
      EXPECT_TRUE(s.open());
      EXPECT_EQ(caller.fecha_text(), "05042023");
      EXPECT_EQ(caller.num_sem_text(), week);
      EXPECT_EQ(s.text("CAMPO4", "Text"), "");
      expect_month_on_display(s, 4, 2023);
      EXPECT_FALSE(s.visible("PANTA-MESES"));
    }
    press_esc(s);
  });
  EXPECT_EQ(caller.num_sem_text(), "00");
}

// Only "S" asks for the mode: "0", a blank, "s" and "1" are the raw protocol.
INSTANTIATE_TEST_SUITE_P(Items, WithoutKeyboardTest, ::testing::Values('0', ' ', 's', '1'));

}  // namespace
}  // namespace calendar_test
