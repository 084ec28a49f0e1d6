// Opening the dialog, its switches, the initial date, Esc, and the working
// storage kept between calls.

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QWidget>
#include <ostream>

#include "calendar_session.h"

namespace calendar_test {
namespace {

// Opens the calendar dialog with an eight-digit entry of day, month and year and checks what it
// shows and what it hands back. The tests set the caller's switches, place or clock before `run`,
// then look at the controls in the callback while the form is up. The callback ends the dialog
// with Esc, a close request or a double click on a day, and the caller's items are read again
// after `run` returns. The parameterized suites put a table of cases through one test body, with
// `PrintTo` giving the text a failure shows for a case.
class OpenTest : public CalendarTest {};

TEST_F(OpenTest, AprilWithTheDefaultsAndEverythingShown) {
  run("05042023", [&](FormSession& s) {
    // Place and size: the defaults are used and written back.
    EXPECT_EQ(caller.left.get(), 400);
    EXPECT_EQ(caller.top.get(), 400);
    EXPECT_EQ(caller.width.get(), 302);
    EXPECT_EQ(caller.height.get(), 345);
    EXPECT_EQ(s.number(kForm, "Left"), 400);
    EXPECT_EQ(s.number(kForm, "Top"), 400);
    EXPECT_EQ(s.number(kForm, "Width"), 302);
    EXPECT_EQ(s.number(kForm, "Height"), 345);
    EXPECT_EQ(s.number(kForm, "WindowFrame"), 4);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 99);
    EXPECT_EQ(s.text(kForm, "PointerName"), "Cursor1");
    // The library's own hand, 32 by 32 on this screen, hot spot at the fingertip.
    EXPECT_EQ(s.window()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(s.window()->cursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(s.window()->cursor().hotSpot(), QPoint(12, 1));
    EXPECT_EQ(s.text(kForm, "Caption"), "Calendario");

    EXPECT_EQ(s.text("Box-Info", "caption"), "Abril de 2023");
    EXPECT_TRUE(s.visible("Box-BTNHOY"));
    EXPECT_EQ(s.text("Box-BTNHOY", "caption"), "Hoy");
    EXPECT_EQ(s.text("Box-BTNHOY", "ToolTipText"), "Ir a Hoy 05/04/2023 ");
    EXPECT_TRUE(s.visible("HORA"));
    EXPECT_TRUE(s.visible("CAMPO-FECHA"));
    EXPECT_TRUE(s.visible("Box-LBLSEM"));
    EXPECT_EQ(s.number("TIMER1", "Interval"), 1000);
    for (const char* panel : {"PANTA-DIA", "PANTA-MESES", "PANTA-ANNOS"}) {
      EXPECT_EQ(s.number(panel, "BorderStyle"), 0) << panel;
    }
    EXPECT_TRUE(s.visible("PANTA-DIA"));
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    EXPECT_FALSE(s.visible("PANTA-ANNOS"));
    EXPECT_EQ(s.text("CmStatic2", "Caption"), "Tarlix'2014");
    EXPECT_EQ(s.text("CmStatic4", "Caption"), "Quenbry 2022");

    // The grid of April 2023 with the 5th marked.
    using Row = std::vector<std::string>;
    // Seven days from Monday to Sunday, then the week number. 1 April 2023 is a Saturday, so the
    // first row opens with 27 to 31 March and the 1st stands in column 6.
    EXPECT_EQ(row_captions(s, 1), (Row{"27", "28", "29", "30", "31", "1", "2", "13"}));
    EXPECT_EQ(row_captions(s, 2), (Row{"3", "4", "5", "6", "7", "8", "9", "14"}));
    EXPECT_EQ(row_captions(s, 5), (Row{"24", "25", "26", "27", "28", "29", "30", "17"}));
    // The sixth row is filled even when the month is over: 30 April closes row 5, so this one is
    // wholly May, week 18.
    EXPECT_EQ(row_captions(s, 6), (Row{"1", "2", "3", "4", "5", "6", "7", "18"}));
    // Days of the neighbouring months are grey; here these are the five days of March.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(s.number(day_box(1, c), "forecolor"), kGrey);
    EXPECT_EQ(s.number(day_box(1, 6), "forecolor"), kBlack);
    // Columns 6 and 7 of the first row are the first two days of April: Saturday is an ordinary
    // black day, Sunday is red.
    EXPECT_EQ(s.number(day_box(1, 7), "forecolor"), kRed);
    // Row 2 starts on Monday the 3rd, which puts the 5th in column 3.
    EXPECT_EQ(s.number(day_box(2, 3), "forecolor"), kBlue);
    // The Sundays stop at row 5 because the one in row 6 is 7 May, and there the grey of another
    // month wins over the red.
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(s.number(day_box(r, 7), "forecolor"), kRed);
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(s.number(day_box(6, c), "forecolor"), kGrey);
    for (int r = 1; r <= 6; ++r) {
      for (int i = 1; i <= 8; ++i) {
        EXPECT_FALSE(s.flag(day_box(r, i), "backshadow"));
        EXPECT_EQ(s.number(day_box(r, i), "frontcolor"), i == 8 ? kWeekFace : kWhite);
      }
    }
    expect_month_on_display(s, 4, 2023);
    EXPECT_EQ(caller.fecha_text(), "05042023");
    // While the dialog is open the item holds 18, the number beside the sixth row; the 5th itself
    // lies in the row of week 14. Later tests use this value to tell an open dialog from a
    // cancelled one.
    EXPECT_EQ(caller.num_sem_text(), "18");
    EXPECT_EQ(QApplication::focusWidget(), s.widget("CAMPO3"));

    press_esc(s);
  });
  // Esc clears only the week among these three items; the date and the weekday keep what the open
  // gave them.
  EXPECT_EQ(caller.num_sem_text(), "00");
  EXPECT_EQ(caller.fecha_text(), "05042023");
  // Counted from Monday as 1, 6 is the Saturday on which April begins, not the Wednesday of the
  // 5th.
  EXPECT_EQ(caller.dia_sem_text(), "6");
}

TEST_F(OpenTest, APlaceAndSizeGivenAreKept) {
  // Left, top, width and height, in that order, all different from the defaults 400, 400, 302 and
  // 345, so a default creeping in would show.
  caller.set_place(120, 130, 330, 360);
  run("05042023", [&](FormSession& s) {
    EXPECT_EQ(s.number(kForm, "Left"), 120);
    EXPECT_EQ(s.number(kForm, "Top"), 130);
    EXPECT_EQ(s.number(kForm, "Width"), 330);
    EXPECT_EQ(s.number(kForm, "Height"), 360);
    press_esc(s);
  });
  EXPECT_EQ(caller.left.get(), 120);
  EXPECT_EQ(caller.height.get(), 360);
}

// Opened wider than designed but lower, the dialog is scaled down to its
// height, and the state column a caller opened it wide for stays in the window
// with the designed part.
struct WideLowCase {
  // Also the suffix of the test's name, through the generator below, so it may hold only letters,
  // digits and underscores.
  const char* name;
  int width, height;
};

void PrintTo(const WideLowCase& c, std::ostream* os) {
  *os << c.name;
}

class WideLowTest : public CalendarTest, public ::testing::WithParamInterface<WideLowCase> {};

TEST_P(WideLowTest, ShowsTheColumnThatFits) {
  const WideLowCase& c = GetParam();
  caller.set_place(100, 100, c.width, c.height);
  run("05042023", [&](FormSession& s) {
    const QRect window = s.window()->rect();
    // The title, the day panel and the "Hoy" button stand for the designed part, the other
    // controls for the state column.
    for (const char* name : {"Box-Info", "PANTA-DIA", "Box-BTNHOY", "SCROLL1", "CAMPO1", "INFO1",
                             "SCROLL2", "CAMPO2", "CmCheck1", "CmStatic3", "CAMPO4"}) {
      const QRect r = s.place(name);
      // Checked ahead of the containment, so that a control with no area is reported as such and
      // not as one out of place.
      ASSERT_FALSE(r.isEmpty()) << name;
      EXPECT_TRUE(window.contains(r))
          << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
    press_esc(s);
  });
}

// The first three are lower than the default height of 345 and so need scaling down; the last has
// just that height and is only wider.
INSTANTIATE_TEST_SUITE_P(Sizes, WideLowTest,
                         ::testing::Values(WideLowCase{"W800H340", 800, 340},
                                           WideLowCase{"W780H300", 780, 300},
                                           WideLowCase{"W1100H300", 1100, 300},
                                           WideLowCase{"W900H345", 900, 345}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- A year of zero or blanks: today replaces the whole field.

class NoYearTest : public CalendarTest, public ::testing::WithParamInterface<const char*> {};

// A valid day and month do not survive a missing year: "22090000" gives 05042023, the clock's
// date, and not 22092023.
TEST_P(NoYearTest, TodayReplacesTheWholeField) {
  run(GetParam(), [&](FormSession& s) {
    EXPECT_EQ(caller.fecha_text(), "05042023");
    EXPECT_EQ(s.text("Box-BTNHOY", "ToolTipText"), "Ir a Hoy 05/04/2023 ");
    EXPECT_EQ(s.number(day_box(2, 3), "forecolor"), kBlue);  // today marked
    expect_month_on_display(s, 4, 2023);
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(Entries, NoYearTest,
                         ::testing::Values("22090000", "05040000", "00000000", "        ",
                                           "2209    "));

// --- The switches: 0 hides, 1 shows, anything else leaves the design (the
// "Hoy" button hidden, the rest shown). Only the low four bits count.

struct SwitchCase {
  // One character for each switch, in the same order as the four expected flags below.
  const char* switches;  // BTNTODAY, COLSEM, TIME, DATE
  bool hoy, week_column, clock, date_line;
};

// Quoted, because one of the cases is four blanks and would print as nothing.
void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << '"' << c.switches << '"';
}

class SwitchTest : public CalendarTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, ShowOrHideTheirControls) {
  const SwitchCase& c = GetParam();
  caller.set_switches(c.switches);
  run("05042023", [&](FormSession& s) {
    EXPECT_EQ(s.visible("Box-BTNHOY"), c.hoy);
    EXPECT_EQ(s.visible("Box-LBLSEM"), c.week_column);
    // The week column is its header and the eighth box of each row, and the switch has to move
    // them together.
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(s.visible(day_box(r, 8)), c.week_column) << r;
    // The neighbours of the week column stay, whichever way the switch is set.
    EXPECT_TRUE(s.visible("Box-LBLDIA(1)"));
    EXPECT_TRUE(s.visible(day_box(1, 7)));
    EXPECT_EQ(s.visible("HORA"), c.clock);
    EXPECT_EQ(s.visible("CAMPO-FECHA"), c.date_line);
    press_esc(s);
  });
}

// "2222" and "JJJJ" expect the same flags: their low four bits are 2 and 10, neither 0 nor 1, so
// the design decides and only the "Hoy" button is hidden.
INSTANTIATE_TEST_SUITE_P(
    Values, SwitchTest,
    ::testing::Values(SwitchCase{"1111", true, true, true, true},
                      SwitchCase{"0000", false, false, false, false},
                      SwitchCase{"1010", true, false, true, false},
                      SwitchCase{"2222", false, true, true, true},
                      SwitchCase{"    ", false, false, false, false},  // blanks count as 0
                      SwitchCase{"A@A@", true, false, true, false},    // 0x41: 1, 0x40: 0
                      SwitchCase{"JJJJ", false, true, true, true}));   // 0x4A: 10

// --- Dates the grid cannot show: the rest of the open still runs.

struct UnpaintedCase {
  const char* entry;
  const char* title;
  // 0 when no month button is to be marked.
  int month_marked;
};

void PrintTo(const UnpaintedCase& c, std::ostream* os) {
  *os << '"' << c.entry << '"';
}

class UnpaintedTest : public CalendarTest, public ::testing::WithParamInterface<UnpaintedCase> {};

TEST_P(UnpaintedTest, LeavesTheDesignedBoxesAndRefusesPicks) {
  const UnpaintedCase& c = GetParam();
  run(c.entry, [&](FormSession& s) {
    // 9 lies outside the weekdays 1 to 7 and stands for a month that has no place in the grid.
    EXPECT_EQ(caller.dia_sem_text(), "9");
    // The year is not zero, so today does not step in and the caller's text stays as it was given.
    EXPECT_EQ(caller.fecha_text(), c.entry);
    EXPECT_EQ(s.text("Box-Info", "caption"), c.title);
    for (int r = 1; r <= 6; ++r) {
      // "0" is the caption the boxes have by design; finding it in all 48 shows that no part of
      // the grid was painted.
      for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.text(day_box(r, i), "caption"), "0");
    }
    expect_month_marked(s, c.month_marked);
    EXPECT_EQ(QApplication::focusWidget(), s.widget("CAMPO3"));
    // The tooltip is built from the entry and not from the clock: "05041650" gives "Ir a Hoy
    // 05/04/1650 ", with the blank at the end.
    EXPECT_EQ(s.text("Box-BTNHOY", "ToolTipText"),
              std::string("Ir a Hoy ") + std::string(c.entry, 2) + "/" +
                  std::string(c.entry + 2, 2) + "/" + std::string(c.entry + 4, 4) + " ");
    // Nothing to pick: the double click leaves the dialog open.
    raise(s, day_box(2, 3), Event::DblClick);
    EXPECT_TRUE(s.open());
    EXPECT_EQ(caller.fecha_text(), c.entry);
    press_esc(s);
  });
  EXPECT_EQ(caller.num_sem_text(), "00");
}

// The years 1650, 2301 and 9999 are out of the grid's reach but leave the month its name and its
// mark. The months 00, 13 and 99 have neither, so the title begins with the blank before "de".
INSTANTIATE_TEST_SUITE_P(Entries, UnpaintedTest,
                         ::testing::Values(UnpaintedCase{"05041650", "Abril de 1650", 4},
                                           UnpaintedCase{"05042301", "Abril de 2301", 4},
                                           UnpaintedCase{"00002023", " de 2023", 0},
                                           UnpaintedCase{"15132023", " de 2023", 0},
                                           UnpaintedCase{"15992023", " de 2023", 0},
                                           UnpaintedCase{"05049999", "Abril de 9999", 4}));

// Characters other than digits read as the digit of their low four bits, as
// blanks read as 0: "1A" is day 11, "202B" the year 2022. A pick writes digits.
TEST_F(OpenTest, OtherCharactersInTheDateReadByTheirLowBits) {
  run("1A04202B", [&](FormSession& s) {
    expect_month_on_display(s, 4, 2022);
    EXPECT_EQ(s.text("Box-BTNHOY", "ToolTipText"), "Ir a Hoy 11/04/2022 ");
    // 1 April 2022 is a Friday, so row 2 starts on the 4th and row 3 on Monday the 11th.
    EXPECT_EQ(s.number(day_box(3, 1), "caption"), 11);
    EXPECT_EQ(s.number(day_box(3, 1), "forecolor"), kBlue);
    // The box of Friday 1 April. The double click picks the day and closes the dialog, so no Esc
    // follows.
    s.double_click(day_box(1, 5));
  });
  EXPECT_EQ(caller.fecha_text(), "01042022");
  // A pick leaves the week of the chosen day, 28 March to 3 April, where a cancel would leave
  // "00".
  EXPECT_EQ(caller.num_sem_text(), "13");
}

TEST_F(OpenTest, TheMonthOutsideTheTableShowsABlankName) {
  run("15132023", [&](FormSession& s) {
    // The name field keeps its width of ten and is filled with blanks, while the number fields
    // below show the 13 unchanged.
    EXPECT_EQ(s.text("INFO1", "Caption"), std::string(10, ' '));
    EXPECT_EQ(s.number("CAMPO1", "Text"), 13);
    EXPECT_EQ(s.number("SCROLL1", "Value"), 13);
    press_esc(s);
  });
}

TEST_F(OpenTest, OnlyEscCancels) {
  run("05042023", [&](FormSession& s) {
    // Enter, a letter and the space bar, raised straight at the form's own key event.
    for (const std::int16_t key : {std::int16_t{13}, std::int16_t{'a'}, std::int16_t{32}}) {
      platform::EventArgs args;
      args.key_code = key;
      s.raise(platform::kFormObject, Event::KeyPress, args);
      EXPECT_TRUE(s.open()) << key;
      EXPECT_EQ(caller.num_sem_text(), "18") << key;
    }
    // The same letter once more, this time as a key press with a Qt key code and its text.
    s.key(Qt::Key_A, "a");
    EXPECT_TRUE(s.open());
    platform::EventArgs esc;
    // 27 is the character code of Esc; this event ends the dialog, so `press_esc` is not needed.
    esc.key_code = 27;
    s.raise(platform::kFormObject, Event::KeyPress, esc);
  });
  EXPECT_EQ(caller.num_sem_text(), "00");
}

// A close request of the window system cancels as Esc does: every item ends
// as Esc leaves it, week "00", whatever the user did before.
struct CloseCase {
  const char* name;
  // Controls to click in this order; an empty list cancels the dialog just as it opened.
  std::vector<const char*> clicks;  // before the cancel
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class CloseRequestTest : public CalendarTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  // The eleven items as bytes, after one call cancelled by Esc or a close request.
  std::vector<std::string> cancelled(bool by_close) {
    // Both calls of a test share one caller, so switches, place and week are set anew here;
    // otherwise the second call would start from what the first wrote back.
    caller.set_switches("1111");
    caller.set_place(100, 100, 302, 345);
    // A week of "42" beforehand means that the "00" found afterwards was written by the dialog and
    // not left over.
    caller.num_sem.bytes()[0] = '4';
    caller.num_sem.bytes()[1] = '2';
    run("05042023", [&](FormSession& s) {
      for (const char* control : GetParam().clicks) s.click(control);
      if (by_close) {
        s.request_close();
      } else {
        press_esc(s);
      }
    });
    std::vector<std::string> items;
    // Seven items are compared as text; the four numbers of the place follow in decimal, so that
    // one vector holds all eleven.
    for (const platform::SharedItem* item :
         {&caller.dia_sem, &caller.fecha, &caller.num_sem, &caller.btntoday, &caller.colsem,
          &caller.time, &caller.date}) {
      items.emplace_back(item->text());
    }
    for (const platform::SharedInt32* item :
         {&caller.left, &caller.top, &caller.width, &caller.height}) {
      items.push_back(std::to_string(item->get()));
    }
    return items;
  }
};

TEST_P(CloseRequestTest, LeavesWhatEscLeaves) {
  const std::vector<std::string> by_esc = cancelled(false);
  const std::vector<std::string> by_close = cancelled(true);
  // The items are those of the close request here, as it ran last. Equality alone would also pass
  // if both ways of cancelling left the same wrong week.
  EXPECT_EQ(caller.num_sem_text(), "00");
  EXPECT_EQ(by_close, by_esc);
}

INSTANTIATE_TEST_SUITE_P(Cancels, CloseRequestTest,
                         ::testing::Values(CloseCase{"AtOnce", {}},
                                           CloseCase{"AfterNextMonth", {"Box-PageRight"}},
                                           CloseCase{"AfterAClickOnADay", {"Box-F2(3)"}},
                                           CloseCase{"WithTheMonthPanelOpen", {"Box-Info"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog's storage outlives a call: the clock shows the time read in the
// previous call when the clock service gives none at the first tick.
TEST_F(OpenTest, WorkingStorageIsKeptBetweenCalls) {
  caller.set_switches("1110");
  run("05042023", [&](FormSession& s) {
    // The tick is raised by hand, so the test does not wait for the timer.
    s.raise("TIMER1", Event::Timer);
    EXPECT_EQ(s.text("HORA", "Caption"), "09:05:07");
    press_esc(s);
  });
  // The clock moves to another time and then refuses to give it, so 09:05:07 in the second call
  // can only come from the storage of the first.
  clock.set(kToday, 10000000, kWednesday);
  clock.fail_time(true);
  run("05042023", [&](FormSession& s) {
    // The kept time does not show on opening; the caption stays empty until the first tick writes
    // it.
    EXPECT_EQ(s.text("HORA", "Caption"), "");
    s.raise("TIMER1", Event::Timer);
    EXPECT_EQ(s.text("HORA", "Caption"), "09:05:07");
    press_esc(s);
  });
}

// A second call opens a new form: what the first one picked is not pickable
// from the second's designed boxes.
TEST_F(OpenTest, ASecondCallStartsFromItsOwnGrid) {
  run("05042023", [&](FormSession& s) { press_esc(s); });
  // A year the grid cannot show, so nothing is painted over what the first call left. Row 2,
  // column 3 was 5 April 2023 in that call, and a click there must neither pick it nor change the
  // date.
  run("05041650", [&](FormSession& s) {
    raise(s, day_box(2, 3), Event::Click);
    EXPECT_EQ(s.text("CAMPO4", "Text"), "");
    EXPECT_EQ(caller.fecha_text(), "05041650");
    press_esc(s);
  });
}

// --- The texts of the layout, as the user reads them.

struct TextCase {
  const char* control;
  const char* property;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.control << " " << c.property;
}

class DesignTextTest : public CalendarTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DesignTextTest, IsTheSpanishText) {
  const TextCase& c = GetParam();
  run("05042023", [&](FormSession& s) {
    EXPECT_EQ(s.text(c.control, c.property), c.text);
    press_esc(s);
  });
}

// The "&" of "&Devolver" belongs to the property's text; it marks the shortcut letter and is not
// drawn.
INSTANTIATE_TEST_SUITE_P(
    Layout, DesignTextTest,
    ::testing::Values(
        TextCase{"Box-LBLDIA(1)", "caption", "Lu"}, TextCase{"Box-LBLDIA(2)", "caption", "Ma"},
        TextCase{"Box-LBLDIA(3)", "caption", "Mi"}, TextCase{"Box-LBLDIA(4)", "caption", "Ju"},
        TextCase{"Box-LBLDIA(5)", "caption", "Vi"}, TextCase{"Box-LBLDIA(6)", "caption", "Sa"},
        TextCase{"Box-LBLDIA(7)", "caption", "Do"}, TextCase{"Box-LBLSEM", "caption", "SM"},
        TextCase{"BoxMeses(1)", "caption", "ene."}, TextCase{"BoxMeses(2)", "caption", "feb."},
        TextCase{"BoxMeses(3)", "caption", "mar."}, TextCase{"BoxMeses(4)", "caption", "abr."},
        TextCase{"BoxMeses(5)", "caption", "may."}, TextCase{"BoxMeses(6)", "caption", "jun."},
        TextCase{"BoxMeses(7)", "caption", "jul."}, TextCase{"BoxMeses(8)", "caption", "ago."},
        TextCase{"BoxMeses(9)", "caption", "sep."}, TextCase{"BoxMeses(10)", "caption", "oct."},
        TextCase{"BoxMeses(11)", "caption", "nov."}, TextCase{"BoxMeses(12)", "caption", "dic."},
        TextCase{"SCROLL1", "ToolTipText", "Cambiar Mes"},
        TextCase{"CAMPO1", "ToolTipText", "Introduzca Mes"},
        TextCase{"SCROLL2", "ToolTipText", "Cambiar Año"},
        TextCase{"CAMPO2", "ToolTipText", "Introduzca Año"},
        TextCase{"CAMPO3", "ToolTipText", "Introduzca una fecha manual"},
        TextCase{"CAMPO4", "ToolTipText", "Introduzca una fecha manual"},
        TextCase{"CmStatic1", "Caption", "Fecha"},
        TextCase{"CmStatic3", "Caption", "Nro de Semana"},
        TextCase{"CmCheck1", "Caption", "&Devolver"}));

// The width a control's text takes and the width it has for it, in pixels.
struct TextRoom {
  int needed = 0;
  int room = 0;
};

// Measures the text in the widget's own font and takes from the widget's width what its kind draws
// around the text. Only labels, check boxes and line edits are known; another kind needs a branch
// of its own here.
TextRoom text_room(const QWidget* w) {
  const QFontMetrics metrics = w->fontMetrics();
  const QStyle* style = w->style();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    const int frame = label->frameWidth() + label->margin();
    // Trimmed, since a caption can be padded with blanks to the width of its field, and those need
    // no room.
    return {metrics.horizontalAdvance(label->text().trimmed()), label->width() - 2 * frame};
  }
  if (const auto* check = qobject_cast<const QCheckBox*>(w)) {
    // The square and the gap between it and the text, as the current style draws them.
    const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, check);
    // Works on a copy because `remove` changes the string it is called on; the "&" takes no width
    // on screen.
    return {metrics.horizontalAdvance(QString(check->text()).remove('&')), check->width() - box};
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int margin = 2;  // QLineEdit's own, on each side
    return {metrics.horizontalAdvance(edit->displayText()), edit->width() - 2 * (frame + margin)};
  }
  // Marks the test as failed without stopping it; the zeros returned then also fail the caller's
  // check for a text wider than 0.
  ADD_FAILURE() << "no text measure for " << w->objectName().toStdString();
  return {};
}

// Opened wide enough to show the column, every text there is shown whole, as
// are the labels of the visible part; the longest month name and date line too.
TEST_F(OpenTest, TextsFitTheirControls) {
  caller.set_switches("1111");
  // 900 is wide enough for the state column, and 345 is the default height, so the dialog is not
  // scaled down to a lower one.
  caller.set_place(100, 100, 900, 345);
  clock.set(20230920, kTimeOfDay, 3);  // Miercoles, 20 de Septiembre de 2023
  // September in the entry puts the longest month name into INFO1; the clock set above serves the
  // date line.
  run("15092023", [&](FormSession& s) {
    // The clock label is empty until a tick, and an empty text would measure 0.
    s.raise("TIMER1", Event::Timer);
    for (const char* name : {"CmStatic1", "CmStatic3", "CmCheck1", "INFO1", "CmStatic2",
                             "CmStatic4", "HORA", "CAMPO-FECHA", "CAMPO1", "CAMPO2", "CAMPO3"}) {
      const QWidget* w = s.widget(name);
      ASSERT_NE(w, nullptr);
      const TextRoom t = text_room(w);
      // An empty text fits any control, so the check below means something only when there is a
      // text to measure.
      EXPECT_GT(t.needed, 0) << name;
      EXPECT_LE(t.needed, t.room) << name;
    }
    press_esc(s);
  });
}

}  // namespace
}  // namespace calendar_test
