// The column beyond the designed width, opened wide enough to be used: the
// month and year typed or scrolled, and INFO1.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include "calendar_session.h"

namespace calendar_test {
namespace {

class HoldersTest : public CalendarTest {
 protected:
  void SetUp() override {
    CalendarTest::SetUp();
    caller.set_place(100, 100, 850, 345);
  }
  // A point on the right arrow of a horizontal scroll bar, in its own pixels.
  static QPoint right_arrow(FormSession& s, std::string_view bar) {
    const QWidget* w = s.widget(bar);
    return {w->width() - 3, w->height() / 2};
  }
  // One notch of the mouse wheel over a control, towards higher values.
  static void wheel(FormSession& s, std::string_view control) {
    QWidget* w = s.widget(control);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent notch(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &notch);
    s.process();
  }
  // Deletes the whole text and finishes the edit.
  static void empty_field(FormSession& s, std::string_view field) {
    s.type_text(field, "");  // focused, all selected, nothing changed yet
    s.key(Qt::Key_Backspace);
    s.key(Qt::Key_Return);
  }
};

TEST_F(HoldersTest, TypingAMonth) {
  run("15032023", [&](FormSession& s) {
    s.type_text("CAMPO1", "7");
    EXPECT_EQ(s.number("SCROLL1", "Value"), 7);
    EXPECT_EQ(s.text("INFO1", "Caption"), "Julio     ");
    EXPECT_EQ(caller.fecha_text(), "15072023");
    expect_month_on_display(s, 7, 2023);
    s.type_text("CAMPO1", "12");
    expect_month_on_display(s, 12, 2023);
    press_esc(s);
  });
}

TEST_F(HoldersTest, TypingAYear) {
  run("15032023", [&](FormSession& s) {
    s.type_text("CAMPO2", "2030");
    EXPECT_EQ(caller.fecha_text(), "15032030");
    EXPECT_EQ(s.number("SCROLL2", "Value"), 2030);
    expect_month_on_display(s, 3, 2030);
    press_esc(s);
  });
}

// The title follows the scroll bar at once; the grid when the button is released.
TEST_F(HoldersTest, TheYearScrollBarsArrow) {
  run("15042023", [&](FormSession& s) {
    const QPoint arrow = right_arrow(s, "SCROLL2");
    s.mouse_down("SCROLL2", arrow);
    EXPECT_EQ(s.number("CAMPO2", "Text"), 2024);
    EXPECT_EQ(s.text("Box-Info", "caption"), "Abril de 2024");
    EXPECT_EQ(caller.fecha_text(), "15042024");
    EXPECT_EQ(s.text(day_box(1, 6), "caption"), " 1");  // still April 2023
    s.mouse_up("SCROLL2", arrow);
    expect_month_on_display(s, 4, 2024);
    EXPECT_EQ(s.text(day_box(1, 1), "caption"), " 1");  // 1 April 2024, a Monday
    press_esc(s);
  });
}

TEST_F(HoldersTest, TheMonthScrollBarsArrowAcrossTheMonthPanel) {
  run("15042023", [&](FormSession& s) {
    const QPoint arrow = right_arrow(s, "SCROLL1");
    s.mouse_down("SCROLL1", arrow);
    s.mouse_up("SCROLL1", arrow);
    expect_month_on_display(s, 5, 2023);
    press_esc(s);
  });
}

// A scroll bar's button released away from the bar leaves the grid on the old
// month, and so does the wheel: the title and the entry fields show the new
// one. A day of that grid is picked by its number in the month of the fields,
// and the grid stays as it is.
class GridBehindTest : public HoldersTest {
 protected:
  static std::vector<std::vector<std::string>> grid(FormSession& s) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 1; row <= 6; ++row) rows.push_back(row_captions(s, row));
    return rows;
  }
  // Presses an arrow of `bar` and releases the button over another control.
  static void arrow_released_away(FormSession& s, std::string_view bar, bool right) {
    const QPoint arrow = right ? right_arrow(s, bar) : QPoint{3, s.widget(bar)->height() / 2};
    s.mouse_down(bar, arrow);
    s.mouse_up("CAMPO4", {2, 2});
  }
};

TEST_F(GridBehindTest, AClickPicksTheDayInTheYearOfTheFields) {
  run("15032023", [&](FormSession& s) {
    const auto march_2023 = grid(s);
    arrow_released_away(s, "SCROLL2", /*right=*/true);
    EXPECT_EQ(s.text("Box-Info", "caption"), "Marzo de 2024");
    ASSERT_EQ(grid(s), march_2023);
    ASSERT_EQ(s.text(day_box(3, 3), "caption"), "15");

    s.click(day_box(3, 3));
    EXPECT_EQ(caller.fecha_text(), "15032024");
    EXPECT_EQ(caller.num_sem_text(), "11");
    EXPECT_EQ(s.text("CAMPO3", "Text"), "15032024");
    EXPECT_EQ(s.text("CAMPO4", "Text"), "11");
    EXPECT_EQ(grid(s), march_2023);
    EXPECT_TRUE(s.open());

    s.double_click(day_box(3, 3));
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(caller.fecha_text(), "15032024");
  EXPECT_EQ(caller.num_sem_text(), "11");
}

// February has no 29th, 30th or 31st in 2023: the boxes of March showing them
// pick nothing, and the dialog stays open.
TEST_F(GridBehindTest, ADayTheMonthOfTheFieldsDoesNotHavePicksNothing) {
  run("15032023", [&](FormSession& s) {
    const auto march_2023 = grid(s);
    arrow_released_away(s, "SCROLL1", /*right=*/false);
    EXPECT_EQ(s.text("Box-Info", "caption"), "Febrero de 2023");
    for (const char* box : {"Box-F5(3)", "Box-F5(4)", "Box-F5(5)"}) {  // 29, 30, 31
      s.double_click(box);
      EXPECT_TRUE(s.open()) << box;
    }
    EXPECT_EQ(s.text("CAMPO4", "Text"), "");
    EXPECT_EQ(caller.fecha_text(), "15022023");
    EXPECT_EQ(grid(s), march_2023);
    s.double_click(day_box(3, 1));  // 13
  });
  EXPECT_EQ(caller.fecha_text(), "13022023");
  EXPECT_EQ(caller.num_sem_text(), "07");
}

TEST_F(GridBehindTest, TheWheelLeavesTheGridBehindToo) {
  run("15032023", [&](FormSession& s) {
    const auto march_2023 = grid(s);
    wheel(s, "SCROLL1");
    const int month = static_cast<int>(s.number("SCROLL1", "Value"));
    ASSERT_GT(month, 3);
    EXPECT_EQ(s.text("Box-Info", "caption"), title(month, 2023));
    ASSERT_EQ(grid(s), march_2023);
    char expected[16];
    std::snprintf(expected, sizeof expected, "15%02d2023", month);
    s.click(day_box(3, 3));
    EXPECT_EQ(caller.fecha_text(), expected);
    EXPECT_EQ(s.text("CAMPO3", "Text"), expected);
    EXPECT_FALSE(s.text("CAMPO4", "Text").empty());
    EXPECT_EQ(grid(s), march_2023);
    press_esc(s);
  });
}

struct RefusedCase {
  const char* field;
  const char* text;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.field << " \"" << c.text << "\"";
}

class RefusedTypingTest : public HoldersTest, public ::testing::WithParamInterface<RefusedCase> {};

// Reported, and nothing else changes.
TEST_P(RefusedTypingTest, LeavesTheMonthOnDisplay) {
  const RefusedCase& c = GetParam();
  errors_expected = true;
  run("15042023", [&](FormSession& s) {
    s.type_text(c.field, c.text);
    EXPECT_TRUE(s.open());
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(caller.fecha_text(), "15042023");
    expect_month_on_display(s, 4, 2023, /*fields=*/false);
    EXPECT_EQ(s.number(std::string(c.field) == "CAMPO1" ? "CAMPO2" : "CAMPO1", "Text"),
              std::string(c.field) == "CAMPO1" ? 2023 : 4);
    press_esc(s);
  });
}

// The refused field shows the month on display again, so that a day picked
// afterwards (which takes its month and year from the fields) is of that month.
TEST_P(RefusedTypingTest, GivesTheFieldTheMonthOnDisplayBack) {
  const RefusedCase& c = GetParam();
  errors_expected = true;
  run("15042023", [&](FormSession& s) {
    s.type_text(c.field, c.text);
    expect_month_on_display(s, 4, 2023);
    s.double_click(day_box(2, 3));
  });
  EXPECT_EQ(caller.fecha_text(), "05042023");
  EXPECT_EQ(caller.num_sem_text(), "14");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedTypingTest,
    ::testing::Values(RefusedCase{"CAMPO1", "abc"}, RefusedCase{"CAMPO1", "0"},
                      RefusedCase{"CAMPO1", "-5"}, RefusedCase{"CAMPO1", "13"},
                      RefusedCase{"CAMPO1", "x1"}, RefusedCase{"CAMPO2", "abcd"},
                      RefusedCase{"CAMPO2", "1899"}, RefusedCase{"CAMPO2", "2300"},
                      RefusedCase{"CAMPO2", "9999"}, RefusedCase{"CAMPO2", "20 23"},
                      // Numbers to the runtime's reader, refused by the dialog.
                      RefusedCase{"CAMPO1", "+0"}, RefusedCase{"CAMPO1", "0.5"},
                      RefusedCase{"CAMPO1", "99999999999999999999"},
                      RefusedCase{"CAMPO2", "-2023"}));

TEST_F(HoldersTest, AnEmptiedFieldChangesNothing) {
  run("15042023", [&](FormSession& s) {
    empty_field(s, "CAMPO1");
    s.type_text("CAMPO2", " ");
    EXPECT_EQ(caller.fecha_text(), "15042023");
    expect_month_on_display(s, 4, 2023, /*fields=*/false);
    press_esc(s);
  });
}

TEST_F(HoldersTest, AnEmptiedFieldGetsTheMonthOnDisplayBack) {
  run("15042023", [&](FormSession& s) {
    s.type_text("CAMPO1", " ");
    empty_field(s, "CAMPO2");
    expect_month_on_display(s, 4, 2023);
    raise(s, day_box(1, 6), Event::DblClick);
  });
  EXPECT_EQ(caller.fecha_text(), "01042023");
  EXPECT_EQ(caller.num_sem_text(), "13");
}

TEST_F(HoldersTest, Info1ShowsTheMonthPanelAndNothingElse) {
  run("15042023", [&](FormSession& s) {
    s.click("Box-Info");
    s.click("Box-Info");  // the year panel
    s.click("INFO1");
    EXPECT_TRUE(s.visible("PANTA-MESES"));
    EXPECT_TRUE(s.visible("PANTA-ANNOS"));
    expect_month_on_display(s, 4, 2023);
    press_esc(s);
  });
}

// After "Hoy" the month panel opened through INFO1 marks today's month.
TEST_F(HoldersTest, Info1AfterHoyMarksTheMonthOnDisplay) {
  run("15081999", [&](FormSession& s) {
    s.click("Box-BTNHOY");
    s.click("INFO1");
    expect_month_marked(s, 4);
    press_esc(s);
  });
}

}  // namespace
}  // namespace calendar_test
