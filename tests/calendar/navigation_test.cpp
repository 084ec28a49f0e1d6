// The page steps, the title's walk through the panels, "Hoy", and the hover of
// the push buttons.

#include <QWidget>
#include <ostream>

#include "calendar_session.h"

namespace calendar_test {
namespace {

class NavigationTest : public CalendarTest {};

struct StepCase {
  const char* entry;
  const char* button;
  const char* fecha;  // afterwards
  int month, year;
};

void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.entry << " " << c.button;
}

class PageStepTest : public NavigationTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PageStepTest, MovesEveryHolderOfTheMonth) {
  const StepCase& c = GetParam();
  run(c.entry, [&](FormSession& s) {
    s.click(c.button);
    EXPECT_EQ(caller.fecha_text(), c.fecha);
    expect_month_on_display(s, c.month, c.year);
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(
    AcrossYearEnds, PageStepTest,
    ::testing::Values(StepCase{"15012023", "Box-PageLeft", "15122022", 12, 2022},
                      StepCase{"15122023", "Box-PageRight", "15012024", 1, 2024},
                      StepCase{"31032023", "Box-PageLeft", "31022023", 2, 2023},
                      StepCase{"15042023", "Box-PageRight", "15052023", 5, 2023},
                      // The longest name fills its field: no blank to cut at.
                      StepCase{"15082023", "Box-PageRight", "15092023", 9, 2023},
                      StepCase{"15011900", "Box-PageLeft", "15121899", 12, 1899},
                      StepCase{"15121899", "Box-PageRight", "15011900", 1, 1900},
                      // Month 00 from the caller: minus one keeps the magnitude.
                      StepCase{"15002023", "Box-PageLeft", "15012023", 1, 2023},
                      StepCase{"15002023", "Box-PageRight", "15012023", 1, 2023}));

// The day panel starts a few units above the bottom of the navigation row; a
// press there still belongs to the button.
struct EdgeCase {
  const char* button;
  int month;         // on display afterwards
  bool month_panel;  // shown afterwards
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.button;
}

class ButtonEdgeTest : public NavigationTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ButtonEdgeTest, APressOnTheLowestRowOfAButtonIsTheButtons) {
  const EdgeCase& c = GetParam();
  run("15042023", [&](FormSession& s) {
    const QRect w = s.place(c.button);
    ASSERT_FALSE(w.isNull());
    s.click_at(c.button, {w.width() / 2, w.height() - 3});
    expect_month_on_display(s, c.month, 2023);
    EXPECT_EQ(s.visible("PANTA-MESES"), c.month_panel);
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(NavigationRow, ButtonEdgeTest,
                         ::testing::Values(EdgeCase{"Box-PageLeft", 3, false},
                                           EdgeCase{"Box-Info", 4, true},
                                           EdgeCase{"Box-PageRight", 5, false}));

// A month above 12 stays, and no month button is touched for it.
TEST_F(NavigationTest, AMonthAbove12IsLeftAlone) {
  for (const char* button : {"Box-PageLeft", "Box-PageRight"}) {
    run("15132023", [&](FormSession& s) {
      s.click(button);
      EXPECT_EQ(caller.fecha_text(), "15132023") << button;
      EXPECT_EQ(caller.dia_sem_text(), "9");
      EXPECT_EQ(s.number("SCROLL2", "Value"), 2023);
      expect_month_marked(s, 0);
      press_esc(s);
    });
  }
}

// The year keeps four digits and drops a sign: December 9999 plus one month is
// January 0000, and one month back from there is December 0001.
TEST_F(NavigationTest, TheYearKeepsFourDigitsAcrossItsEnds) {
  run("15129999", [&](FormSession& s) {
    s.click("Box-PageRight");
    EXPECT_EQ(caller.fecha_text(), "15010000");
    EXPECT_EQ(s.number("SCROLL2", "Value"), 0);
    EXPECT_EQ(s.number("CAMPO2", "Text"), 0);
    EXPECT_EQ(s.text("Box-Info", "caption"), "Enero de 0000");
    EXPECT_EQ(caller.dia_sem_text(), "9");
    s.click("Box-PageLeft");
    EXPECT_EQ(caller.fecha_text(), "15120001");
    EXPECT_EQ(s.number("SCROLL2", "Value"), 1);
    EXPECT_EQ(s.text("Box-Info", "caption"), "Diciembre de 0001");
    press_esc(s);
  });
}

// Stepping out of the years the grid can show: the boxes keep January 1700,
// but none of them can be picked for December 1699.
TEST_F(NavigationTest, AStepOutOfTheGridsYearsLeavesNothingToPick) {
  run("15011700", [&](FormSession& s) {
    s.click("Box-PageLeft");
    EXPECT_EQ(caller.fecha_text(), "15121699");
    EXPECT_EQ(caller.dia_sem_text(), "9");
    EXPECT_EQ(s.text("Box-Info", "caption"), "Diciembre de 1699");
    EXPECT_EQ(s.text(day_box(1, 5), "caption"), " 1");  // 1 January 1700, a Friday
    raise(s, day_box(1, 5), Event::Click);
    EXPECT_EQ(caller.fecha_text(), "15121699");
    EXPECT_EQ(s.text("CAMPO4", "Text"), "");
    s.click("Box-PageRight");
    expect_month_on_display(s, 1, 1700);
    press_esc(s);
  });
}

// Twelve steps each way, with every holder in step after each one.
TEST_F(NavigationTest, AYearOfStepsKeepsEveryHolderInStep) {
  run("15042023", [&](FormSession& s) {
    int month = 4, year = 2023;
    for (int i = 0; i < 12; ++i) {
      s.click("Box-PageRight");
      if (++month == 13) month = 1, ++year;
      expect_month_on_display(s, month, year);
    }
    for (int i = 0; i < 12; ++i) {
      s.click("Box-PageLeft");
      if (--month == 0) month = 12, --year;
      expect_month_on_display(s, month, year);
    }
    EXPECT_EQ(caller.fecha_text(), "15042023");
    press_esc(s);
  });
}

TEST_F(NavigationTest, TheMonthPanelFollowsAPageStepAndStaysOpen) {
  run("15042023", [&](FormSession& s) {
    s.click("Box-Info");
    ASSERT_TRUE(s.visible("PANTA-MESES"));
    expect_month_marked(s, 4);
    s.click("Box-PageRight");
    EXPECT_TRUE(s.visible("PANTA-MESES"));
    expect_month_on_display(s, 5, 2023);
    press_esc(s);
  });
}

TEST_F(NavigationTest, TheTitleWalksFromDaysToMonthsToYears) {
  run("15042023", [&](FormSession& s) {
    s.click("Box-Info");
    EXPECT_TRUE(s.visible("PANTA-MESES"));
    EXPECT_FALSE(s.visible("PANTA-ANNOS"));
    expect_month_marked(s, 4);
    s.click("Box-Info");
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    EXPECT_TRUE(s.visible("PANTA-ANNOS"));
    EXPECT_EQ(s.text("Box-InfoAA", "caption"), "2021 - 2030");
    for (int j = 1; j <= 12; ++j) {
      EXPECT_EQ(s.number(year_box(j), "caption"), 2019 + j);
      EXPECT_EQ(s.number(year_box(j), "frontcolor"), j == 4 ? kBlue : kWhite) << j;
      EXPECT_EQ(s.number(year_box(j), "forecolor"), j == 4 ? kWhite : kBlack) << j;
    }
    // The grid, the date and the title did not move.
    expect_month_on_display(s, 4, 2023);
    press_esc(s);
  });
}

TEST_F(NavigationTest, HoyFromAnotherMonthWithThePanelOpen) {
  run("15081999", [&](FormSession& s) {
    s.click("Box-Info");
    ASSERT_TRUE(s.visible("PANTA-MESES"));
    s.click("Box-BTNHOY");
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    EXPECT_FALSE(s.visible("PANTA-ANNOS"));
    EXPECT_TRUE(s.open());
    EXPECT_EQ(caller.fecha_text(), "05042023");
    expect_month_on_display(s, 4, 2023);
    EXPECT_EQ(s.number(day_box(2, 3), "forecolor"), kBlue);
    EXPECT_EQ(s.text("CAMPO4", "Text"), "");
    // anno_base and the marked year are today's now.
    s.click("Box-Info");
    s.click("Box-Info");
    EXPECT_EQ(s.text("Box-InfoAA", "caption"), "2021 - 2030");
    EXPECT_EQ(s.number(year_box(4), "frontcolor"), kBlue);
    press_esc(s);
  });
}

TEST_F(NavigationTest, HoyFromTheYearPanel) {
  run("15081999", [&](FormSession& s) {
    s.click("Box-Info");
    s.click("Box-Info");
    ASSERT_TRUE(s.visible("PANTA-ANNOS"));
    s.click("Box-BTNHOY");
    EXPECT_FALSE(s.visible("PANTA-ANNOS"));
    expect_month_on_display(s, 4, 2023);
    press_esc(s);
  });
}

// The push buttons: button face under the pointer, white after.
struct ButtonCase {
  const char* box;
  bool in_year_panel;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
  *os << c.box;
}

class ButtonHoverTest : public NavigationTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonHoverTest, TurnsButtonFaceAndBack) {
  const ButtonCase& c = GetParam();
  run("15042023", [&](FormSession& s) {
    if (c.in_year_panel) {
      s.click("Box-Info");
      s.click("Box-Info");
    }
    const std::int64_t caption_colour = s.number(c.box, "forecolor");
    point_at(s, c.box);
    EXPECT_EQ(s.number(c.box, "frontcolor"), kButtonFace);
    s.leave(c.box);
    EXPECT_EQ(s.number(c.box, "frontcolor"), kWhite);
    EXPECT_EQ(s.number(c.box, "forecolor"), caption_colour);
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ButtonHoverTest,
    ::testing::Values(ButtonCase{"Box-PageLeft", false}, ButtonCase{"Box-PageRight", false},
                      ButtonCase{"Box-Info", false}, ButtonCase{"Box-BTNHOY", false},
                      ButtonCase{"Box-InfoAA", true}, ButtonCase{"Box-PageUp", true},
                      ButtonCase{"Box-PageDown", true}));

// The weekday headers have no hover.
TEST_F(NavigationTest, HeadersDoNotLightUp) {
  run("15042023", [&](FormSession& s) {
    point_at(s, "Box-LBLDIA(3)");
    EXPECT_EQ(s.number("Box-LBLDIA(3)", "frontcolor"), kWhite);
    point_at(s, "Box-LBLSEM");
    EXPECT_EQ(s.number("Box-LBLSEM", "frontcolor"), kWhite);
    press_esc(s);
  });
}

}  // namespace
}  // namespace calendar_test
