// The main form DEMOCAL end to end: real clicks on its bars open the dialogs of
// Vismarc through run_form, real input in the dialogs answers, and the fields of
// the main form show the answer.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMetaType>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWindow>

#include <gtest/gtest.h>

#include "demo_support.h"
#include "vismarc/formrt/shared.h"

namespace {

using demo_test::kOnBar;
using demo_test::OnDialog;
using demo_test::run_democal;
using form_test::FormSession;

// A form at left 100 with its designed width 387 opens its dialogs at 497.
constexpr QPoint kFormAt{100, 40};
// The left edge is 100 + 387 + 10 = 497, a gap of 10 beside the form, and the top is the form's
// own 40. Both dialogs are expected at this same place.
constexpr QRect kDialogAt{497, 40, 300, 300};

// The face the month picker gives the selected month; with the clock in April 2023 that is the
// fourth box.
constexpr platform::Colour kSelectedFace = 0xB06D00;

// Reads a shared item by its name, past the form's controls. The text is copied into the result
// because the local item is gone on return.
std::string shared_text(std::string_view name, std::size_t length) {
  platform::SharedItem item{name, length};
  item.bind();
  return std::string(item.text());
}

// What a text box shows on screen, which for the date field is not what it holds.
std::string shown_text(FormSession& s, std::string_view control) {
  // Gives an empty string when the control or its line edit is missing, so the comparison in the
  // test fails instead of crashing. The control may be the line edit itself or a widget that
  // contains one.
  QWidget* w = s.widget(control);
  if (w == nullptr) return {};
  auto* edit = qobject_cast<QLineEdit*>(w);
  if (edit == nullptr) edit = w->findChild<QLineEdit*>();
  return edit != nullptr ? edit->text().toStdString() : std::string{};
}

// The dialogs are placed relative to the form, so the form has to be at its known position, with
// the move processed, before a click opens one.
void place_form(FormSession& s) {
  s.window()->move(kFormAt);
  s.process(20);
}

// Both members exist before the test body starts and outlast the run of the form, so the form
// reads the fixed date as it opens and the log can be checked after it has ended.
class DemocalTest : public ::testing::Test {
 protected:
  form_test::ErrorLog errors;
  form_test::FixedClock clock{20230405, 9050700, 3};
};

TEST_F(DemocalTest, OpensAsDesigned) {
  // run_democal returns when the form has ended, so each script must finish by closing it; the
  // return code and the error log are checked afterwards.
  const int rc = run_democal([&](FormSession& s) {
    EXPECT_EQ(s.window()->windowTitle().toStdString(), "Ejemplo Trevalo");
    EXPECT_EQ(s.window()->size(), QSize(387, 261));
    // The date of the fixed clock, with the slashes that only the display adds: the field itself
    // holds eight digits.
    EXPECT_EQ(shown_text(s, "CmText5"), "05/04/2023");
    EXPECT_EQ(s.text("Box-BTNSALIR", "ToolTipText"), "Salir del sistema");
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// The bars show no text: a screen reader reads what they do; Salir reads its
// caption and its hint.
TEST_F(DemocalTest, ItsButtonsAreNamedForAScreenReader) {
  run_democal([&](FormSession& s) {
    const auto read = [&](const char* control, QAccessible::Text t) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.object(control));
      return a != nullptr ? a->text(t).toStdString() : std::string("<none>");
    };
    const auto role = [&](const char* control) {
      return QAccessible::queryAccessibleInterface(s.object(control))->role();
    };
    EXPECT_EQ(read("Box-LBLFECHA", QAccessible::Name), "Elegir una fecha");
    EXPECT_EQ(read("Box-LBLFECHA1", QAccessible::Name), "Elegir mes y a\303\261o");
    EXPECT_EQ(role("Box-LBLFECHA"), QAccessible::Button);
    EXPECT_EQ(read("Box-BTNSALIR", QAccessible::Name), "Salir");
    EXPECT_EQ(read("Box-BTNSALIR", QAccessible::Description), "Salir del sistema");
    EXPECT_EQ(role("DEMOCAL"), QAccessible::Window);
    EXPECT_EQ(read("DEMOCAL", QAccessible::Name), "Ejemplo Trevalo");
    s.key(Qt::Key_Escape);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

struct Placed {
  const char* control;
  int left, top, width, height;
};

// The labels and text fields lie on top of the bars. kOnBar, 200 across and 15 down from a bar's
// corner, is 277, 72 in the form for the first bar, right of CmText5, which ends at 169 + 71 =
// 240. On the second bar it is 277, 148, right of CmText7, which ends at 236.
const Placed kDemocalPlaces[] = {
    {"Box-LBLTITULO", 0, 0, 389, 44},    {"Box-LBLFECHA", 77, 57, 259, 31},
    {"CmStatic4", 102, 63, 46, 18},      {"CmText5", 169, 64, 71, 18},
    {"CmStatic5", 95, 100, 89, 18},      {"CmText6", 206, 100, 24, 18},
    {"Box-LBLFECHA1", 77, 133, 259, 31}, {"CmStatic6", 92, 140, 89, 18},
    {"CmText7", 184, 139, 52, 18},       {"Box-BTNSALIR", 84, 205, 97, 33},
};

struct Styled {
  const char* control;
  const char* property;
  // The type held here picks the comparison: strings are compared as text, anything else as a
  // number, so true is expected to read as 1.
  QVariant value;
};

std::vector<Styled> democal_styles() {
  std::vector<Styled> styles = {
      {"DEMOCAL", "BackColor", 0xFFFFFF},
      {"Box-LBLTITULO", "caption", "Calendario @Tarlix @quenbry"},
      {"Box-LBLTITULO", "font", "Tahoma, 12, bold"},
      {"Box-LBLTITULO", "frontcolor", 0xC08000},
      {"Box-LBLTITULO", "forecolor", 0xFFFFFF},
      {"CmStatic4", "Caption", "Fecha"},
      {"CmStatic5", "Caption", "Nro de Semana"},
      {"CmStatic6", "Caption", "Mes/Año"},
      {"CmText7", "MaxLength", 7},
      {"Box-BTNSALIR", "caption", "Salir"},
      {"Box-BTNSALIR", "ToolTipText", "Salir del sistema"},
      {"Box-BTNSALIR", "font", "Tahoma, 8.25, bold"},
      {"Box-BTNSALIR", "frontcolor", 0x808080},
      {"Box-BTNSALIR", "forecolor", 0xFFFFFF},
      {"Box-BTNSALIR", "border", true},
  };
  // Both bars alike: a calendar glyph 10 units in from the right edge.
  for (const char* bar : {"Box-LBLFECHA", "Box-LBLFECHA1"}) {
    styles.push_back({bar, "caption", ""});
    styles.push_back({bar, "frontcolor", 0xF0F0F0});
    styles.push_back({bar, "border", true});
    styles.push_back({bar, "bordercolor", 0xC0C0C0});
    styles.push_back({bar, "iconfont", "Segoe MDL2 Assets, 12"});
    styles.push_back({bar, "iconcharcode", 0xE163});
    styles.push_back({bar, "iconalignmenth", 2});
    styles.push_back({bar, "iconpaddingx", 10});
    styles.push_back({bar, "gradientcolor1", 0xFFFFFF});
    styles.push_back({bar, "gradientcolor2", 0x0000FF});
  }
  return styles;
}

TEST_F(DemocalTest, LaidOutAsDesigned) {
  const int rc = run_democal([&](FormSession& s) {
    for (const Placed& p : kDemocalPlaces) {
      SCOPED_TRACE(p.control);
      EXPECT_EQ(s.number(p.control, "Left"), p.left);
      EXPECT_EQ(s.number(p.control, "Top"), p.top);
      EXPECT_EQ(s.number(p.control, "Width"), p.width);
      EXPECT_EQ(s.number(p.control, "Height"), p.height);
    }
    for (const Styled& st : democal_styles()) {
      SCOPED_TRACE(std::string(st.control) + " " + st.property);
      // A number written as a string in the table would be compared as text, so the type of each
      // value matters.
      if (st.value.typeId() == QMetaType::QString) {
        EXPECT_EQ(s.text(st.control, st.property), st.value.toString().toStdString());
      } else {
        EXPECT_EQ(s.number(st.control, st.property), st.value.toLongLong());
      }
    }
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// A real double click on a day of the calendar, opened on today's month.
struct DayPick {
  const char* name;
  // As year, month and day digits; it decides which month the calendar opens on and so which day
  // each box holds.
  std::int32_t today;
  const char* box;  // rows are weeks, elements 1 to 7 Monday to Sunday
  const char* held;
  const char* shown;
  const char* week;
};

// Rows start on Monday and the first one holds the 1st of the month. April 2023 starts on a
// Saturday, so row 3 is 10 to 16 April and its element 5 is Friday the 14th. January 2023 starts
// on a Sunday, so row 2 begins on the 2nd and element 2 is the 3rd. December 2020 starts on a
// Tuesday, so row 5 begins on the 28th and element 4 is the 31st.
const DayPick kDayPicks[] = {
    {"MidApril", 20230405, "Box-F3(5)", "14042023", "14/04/2023", "15"},
    {"WeekOneHasNoLeadingZero", 20230110, "Box-F2(2)", "03012023", "03/01/2023", "1"},
    {"NewYearsEveInWeek53", 20201215, "Box-F5(4)", "31122020", "31/12/2020", "53"},
};

// GoogleTest finds this by the argument's namespace and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DayPick& c, std::ostream* os) {
  *os << c.name;
}

// DemocalTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CalendarPick : public DemocalTest, public ::testing::WithParamInterface<DayPick> {};

TEST_P(CalendarPick, DoubleClickedDayReachesTheMainForm) {
  const DayPick& c = GetParam();
  // Must come before the form runs, since the calendar opens on the month of this date.
  clock.set(c.today, 9050700, 3);
  const int rc = run_democal([&](FormSession& s) {
    place_form(s);
    QRect opened_at;
    // Each flag starts at the opposite of what is expected below, so a value the dialog script
    // never set cannot pass.
    bool hoy = false, week_column = false, clock_shown = true, date_line = true;
    // Registered before the click, because the script goes to the next calendar that opens.
    OnDialog calendar("F-CALENDARIO", [&](FormSession& cal) {
      opened_at = cal.window()->geometry();
      hoy = cal.visible("Box-BTNHOY");
      // Elements 1 to 7 of a row are days, so element 8 stands for the week column.
      week_column = cal.visible("Box-F1(8)");
      clock_shown = cal.visible("HORA");
      date_line = cal.visible("CAMPO-FECHA");
      cal.double_click(c.box);
      cal.process(20);
    });
    s.click_at("Box-LBLFECHA", kOnBar);
    s.process(20);
    // A failed ASSERT leaves only this script, not the test body: the checks after run_democal
    // still follow.
    ASSERT_TRUE(calendar.ran()) << "no calendar opened; " << errors.joined();

    EXPECT_EQ(opened_at, kDialogAt);
    EXPECT_TRUE(hoy);
    EXPECT_TRUE(week_column);
    EXPECT_FALSE(clock_shown);
    EXPECT_FALSE(date_line);
    // The same answer in three forms: eight digits as held, the date with slashes as displayed,
    // and the week without a leading zero.
    EXPECT_EQ(s.text("CmText5", "Text"), c.held);
    EXPECT_EQ(shown_text(s, "CmText5"), c.shown);
    EXPECT_EQ(s.text("CmText6", "Text"), c.week);
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(Days, CalendarPick, ::testing::ValuesIn(kDayPicks),
                         [](const auto& info) { return std::string(info.param.name); });

// The month picker opens on 04/2023; the field shows what it returns.
struct MonthRoundTrip {
  const char* name;
  std::vector<const char*> clicks;
  const char* closed_with;
  const char* shown;
};

// Cancelar gives back the month the picker opened on, whatever was clicked before. In the last
// case two clicks on the left arrow take 2023 to 2021 and the first box selects January, hence
// 01/2021.
const MonthRoundTrip kMonthRoundTrips[] = {
    {"AceptarAfterNovAnd2024", {"BoxMeses(11)", "Box-AARight"}, "Box-BTNAce", "11/2024"},
    {"CancelarAfterNovAnd2024", {"BoxMeses(11)", "Box-AARight"}, "Box-BTNCan", "04/2023"},
    {"AceptarAtOnce", {}, "Box-BTNAce", "04/2023"},
    {"AceptarAfterTwoYearsBack",
     {"Box-AALeft", "Box-AALeft", "BoxMeses(1)"},
     "Box-BTNAce",
     "01/2021"},
};

void PrintTo(const MonthRoundTrip& c, std::ostream* os) {
  *os << c.name;
}

class MonthPick : public DemocalTest, public ::testing::WithParamInterface<MonthRoundTrip> {};

TEST_P(MonthPick, ChoiceReachesTheMonthYearField) {
  const MonthRoundTrip& c = GetParam();
  const int rc = run_democal([&](FormSession& s) {
    place_form(s);
    QRect opened_at;
    std::string year;
    platform::Colour april = 0;
    bool still_open_after_escape = false;
    OnDialog picker("F-MESES", [&](FormSession& m) {
      // Position, year and selected month are read before any click, while the picker still shows
      // what it opened with.
      opened_at = m.window()->geometry();
      year = m.text("Box-AA", "caption");
      april = static_cast<platform::Colour>(m.number("BoxMeses(4)", "frontcolor"));
      // Sent ahead of the clicks, so the rest of the case also shows that the picker still works
      // after it.
      m.key(Qt::Key_Escape);  // the picker has no key handler: Esc changes nothing
      m.process(20);
      still_open_after_escape = m.open();
      for (const char* box : c.clicks) m.click(box);
      m.click(c.closed_with);
      m.process(20);
    });
    s.click_at("Box-LBLFECHA1", kOnBar);
    s.process(20);
    ASSERT_TRUE(picker.ran()) << "no month picker opened; " << errors.joined();

    EXPECT_EQ(opened_at, kDialogAt);
    EXPECT_EQ(year, "2023");
    EXPECT_EQ(april, kSelectedFace);
    EXPECT_TRUE(still_open_after_escape);
    EXPECT_EQ(s.text("CmText7", "Text"), c.shown);
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(Choices, MonthPick, ::testing::ValuesIn(kMonthRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The month/year text is built from whatever FECHA-LINK holds when the picker
// has closed: the month up to its first blank, "/", the year up to its first
// blank. Characters the answer does not reach keep the earlier "04/2023".
struct LeftInFecha {
  const char* name;
  const char* fecha;
  const char* shown;
};

// FECHA-LINK is two digits of day, two of month and four of year. "001 2024" gives month "1" and
// year "2024": the six characters "1/2024" cover the start of "04/2023" and its last "3" stays, so
// the field reads "1/20243". "001198 7" gives "11/98", which leaves the final "23". With no year,
// "11/" leaves all of "2023".
const LeftInFecha kLeftInFecha[] = {
    {"WholeAnswer", "00122025", "12/2025"},
    {"MonthCutAtItsBlank", "001 2024", "1/20243"},
    {"MonthStartingWithABlank", "00 72024", "/202423"},
    {"YearCutAtItsBlank", "001198 7", "11/9823"},
    {"NoYear", "0011    ", "11/2023"},
};

void PrintTo(const LeftInFecha& c, std::ostream* os) {
  *os << c.name;
}

class MonthYearText : public DemocalTest, public ::testing::WithParamInterface<LeftInFecha> {};

TEST_P(MonthYearText, KeepsWhatTheAnswerDoesNotReach) {
  const LeftInFecha& c = GetParam();
  const int rc = run_democal([&](FormSession& s) {
    // An ordinary round first puts "04/2023" in the field, so what the second answer leaves
    // uncovered is known.
    OnDialog first("F-MESES", [](FormSession& m) { m.click("Box-BTNAce"); });
    s.click_at("Box-LBLFECHA1", kOnBar);
    s.process(20);
    ASSERT_TRUE(first.ran()) << errors.joined();
    ASSERT_EQ(s.text("CmText7", "Text"), "04/2023");

    OnDialog odd("F-MESES", [&](FormSession& m) {
      // Overwrites the shared item while the picker is open; the form reads it only after the
      // picker has closed. The item has to be bound before its bytes can be written, and each text
      // in the table is exactly 8 characters, so the copy fills it completely.
      platform::SharedItem fecha{"FECHA-LINK", 8};
      fecha.bind();
      std::string_view(c.fecha).copy(fecha.bytes().data(), 8);
      m.click("Box-BTNAce");
    });
    s.click_at("Box-LBLFECHA1", kOnBar);
    s.process(20);
    ASSERT_TRUE(odd.ran()) << errors.joined();
    EXPECT_EQ(s.text("CmText7", "Text"), c.shown);
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(Answers, MonthYearText, ::testing::ValuesIn(kLeftInFecha),
                         [](const auto& info) { return std::string(info.param.name); });

// The items outlive each call: after the month picker the week of the last
// picked day is still shown, and the date field shows FECHA-LINK as the picker
// left it, day "00" included.
TEST_F(DemocalTest, MonthPickerLeavesTheWeekOfTheLastPickedDay) {
  const int rc = run_democal([&](FormSession& s) {
    OnDialog calendar("F-CALENDARIO", [](FormSession& cal) { cal.double_click("Box-F3(5)"); });
    s.click_at("Box-LBLFECHA", kOnBar);
    s.process(20);
    ASSERT_TRUE(calendar.ran()) << errors.joined();
    ASSERT_EQ(s.text("CmText6", "Text"), "15");

    // Nothing in the month picker's answer concerns the week, so the "15" set by the calendar must
    // survive this second dialog.
    OnDialog picker("F-MESES", [](FormSession& m) { m.click("Box-BTNAce"); });
    s.click_at("Box-LBLFECHA1", kOnBar);
    s.process(20);
    ASSERT_TRUE(picker.ran()) << errors.joined();
    EXPECT_EQ(s.text("CmText6", "Text"), "15");
    // The month picker answers with day "00", month "04" and year "2023"; the calendar's day 14 is
    // overwritten.
    EXPECT_EQ(s.text("CmText5", "Text"), "00042023");
    EXPECT_EQ(s.text("CmText7", "Text"), "04/2023");
    // Read while the form is still running, to show that the shared item itself kept the week and
    // not just the field.
    EXPECT_EQ(shared_text("NUM-SEM-LINK", 2), "15");
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// Each dialog Tornel runs from a handler is a dialog of its main form: of
// window type dialog, transient for the main form's window, frameless.
TEST_F(DemocalTest, ItsDialogsAreDialogsOfTheMainForm) {
  const int rc = run_democal([&](FormSession& s) {
    const struct {
      const char* program;
      const char* bar;
      void (*end)(FormSession&);
    } dialogs[] = {
        {"F-CALENDARIO", "Box-LBLFECHA", [](FormSession& d) { d.key(Qt::Key_Escape); }},
        {"F-MESES", "Box-LBLFECHA1", [](FormSession& d) { d.click("Box-BTNCan"); }},
    };
    for (const auto& d : dialogs) {
      Qt::WindowType type = Qt::Window;
      const QWindow* owner = nullptr;
      bool frameless = false;
      OnDialog dialog(d.program, [&](FormSession& w) {
        type = w.window()->windowType();
        owner = w.window()->windowHandle()->transientParent();
        frameless = w.window()->windowFlags().testFlag(Qt::FramelessWindowHint);
        d.end(w);
      });
      s.click_at(d.bar, kOnBar);
      s.process(20);
      ASSERT_TRUE(dialog.ran()) << d.program << ": " << errors.joined();
      EXPECT_EQ(type, Qt::Dialog) << d.program;
      EXPECT_EQ(owner, s.window()->windowHandle()) << d.program;
      EXPECT_TRUE(frameless) << d.program;
    }
    s.click("Box-BTNSALIR");
  });
  EXPECT_EQ(rc, 0);
}

// The window system may show a dialog before it hands it the focus, which the
// main form holds until then (under X, some milliseconds later, or when busy).
// Played here in that order: the dialog's window is exposed while the main form
// has the focus. The dialog takes it at once, for its date field, as it does
// when the focus comes first: whatever reads the focus once the dialog is up
// (a driver, an assistive tool) finds the field, not the main form.
class ExposedBeforeFocused : public QObject {
 public:
  explicit ExposedBeforeFocused(QWindow* owner) : owner_(owner) {}
  bool replayed() const { return replayed_; }
  // Whether the main form had the focus as the dialog's exposure was told.
  bool owner_held_focus() const { return owner_held_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QWindow*>(watched);
    if (held_ || event->type() != QEvent::Expose || dialog == nullptr ||
        dialog->transientParent() != owner_ || !dialog->isExposed()) {
      return false;
    }
    held_ = true;
    QPointer<QWindow> d = dialog;
    QMetaObject::invokeMethod(
        this,
        [this, d] {
          owner_->requestActivate();  // the main form holds the focus...
          QMetaObject::invokeMethod(
              this,
              [this, d] {
                if (d.isNull()) return;
                owner_held_ = QGuiApplication::focusWindow() == owner_;
                // ...as the dialog shows.
                QExposeEvent exposed(QRegion(QRect(QPoint(), d->size())));
                QCoreApplication::sendEvent(d, &exposed);
                replayed_ = true;
              },
              Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return true;
  }

 private:
  QWindow* owner_;
  bool held_ = false, replayed_ = false, owner_held_ = false;
};

TEST_F(DemocalTest, ACalendarShownBeforeItHasTheFocusTakesItFromTheMainForm) {
  form_test::ensure_runtime();
  // Only the offscreen platform lets the main form take the focus back while
  // the dialog is up; X hands it on to the dialog at once.
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "offscreen only";
  const int rc = run_democal([&](FormSession& s) {
    ExposedBeforeFocused order(s.window()->windowHandle());
    qApp->installEventFilter(&order);
    std::string focus = "not read";
    OnDialog calendar("F-CALENDARIO", [&](FormSession& d) {
      for (int i = 0; i < 100 && !order.replayed(); ++i) d.process(5);
      d.process(5);
      const QWidget* f = QApplication::focusWidget();
      focus = f != nullptr ? f->objectName().toStdString() : "none";
      d.key(Qt::Key_Escape);
    });
    s.click_at("Box-LBLFECHA", kOnBar);
    s.process(20);
    qApp->removeEventFilter(&order);
    ASSERT_TRUE(calendar.ran()) << errors.joined();
    ASSERT_TRUE(order.replayed());
    // The order was played: the window system had given the main form the focus.
    EXPECT_TRUE(order.owner_held_focus());
    EXPECT_EQ(focus, "CAMPO3");
    s.click("Box-BTNSALIR");
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// Escape in the calendar cancels it; the main form then shows the week "00" as 0
// and stays open.
TEST_F(DemocalTest, EscapeInTheCalendarOnlyClosesTheCalendar) {
  const int rc = run_democal([&](FormSession& s) {
    OnDialog calendar("F-CALENDARIO", [](FormSession& cal) { cal.key(Qt::Key_Escape); });
    s.click_at("Box-LBLFECHA", kOnBar);
    s.process(20);
    ASSERT_TRUE(calendar.ran()) << errors.joined();
    // Esc also ends the main form, so this shows that the key pressed in the dialog did not reach
    // it.
    EXPECT_TRUE(s.open());
    EXPECT_EQ(s.text("CmText6", "Text"), "0");
    s.click("Box-BTNSALIR");
  });
  EXPECT_EQ(rc, 0);
}

// Every way the user ends the program; any other key leaves it open.
struct Ending {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*act)(FormSession&);
};

const Ending kEndings[] = {
    {"Escape", [](FormSession& s) { s.key(Qt::Key_Escape); }},
    {"Salir", [](FormSession& s) { s.click("Box-BTNSALIR"); }},
    {"CloseButton", [](FormSession& s) { s.window()->close(); }},
};

void PrintTo(const Ending& c, std::ostream* os) {
  *os << c.name;
}

class EndOfProgram : public DemocalTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndOfProgram, EndsTheMainForm) {
  const int rc = run_democal([&](FormSession& s) {
    // A letter and Return come first and must leave the form open; otherwise the ending under test
    // would act on a form that is already closed.
    s.key(Qt::Key_A, "a");
    s.key(Qt::Key_Return);
    s.process(20);
    ASSERT_TRUE(s.open());
    GetParam().act(s);
    // Lets the close take effect before the form is asked whether it is still open.
    s.process(20);
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(Ways, EndOfProgram, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
