// The month panel and the year panel: pages of twelve years, paging, choosing
// a year and a month, and their hover.

#include "calendar_session.h"

namespace calendar_test {
namespace {

class PanelsTest : public CalendarTest {
 protected:
  static void open_year_panel(FormSession& s) {
    s.click("Box-Info");
    s.click("Box-Info");
    ASSERT_TRUE(s.visible("PANTA-ANNOS"));
  }
  // The page shows `first` to `first + 11`, labelled one year in on each side.
  static void expect_page(FormSession& s, int first) {
    char label[32];
    std::snprintf(label, sizeof label, "%04d - %04d", first + 1, first + 10);
    EXPECT_EQ(s.text("Box-InfoAA", "caption"), label);
    for (int j = 1; j <= 12; ++j) {
      char year[16];
      std::snprintf(year, sizeof year, "%04d", first + j - 1);
      EXPECT_EQ(s.text(year_box(j), "caption"), year) << j;
    }
  }
};

struct PagingCase {
  const char* entry;   // its year is anno_base
  const char* clicks;  // U: Box-PageUp, D: Box-PageDown
  int first_year;      // of the page afterwards
};

void PrintTo(const PagingCase& c, std::ostream* os) {
  *os << c.entry << " " << c.clicks;
}

class PagingTest : public PanelsTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, StopsAtTheAsymmetricLimits) {
  const PagingCase& c = GetParam();
  run(c.entry, [&](FormSession& s) {
    open_year_panel(s);
    for (const char* k = c.clicks; *k; ++k) s.click(*k == 'U' ? "Box-PageUp" : "Box-PageDown");
    expect_page(s, c.first_year);
    // Paging moves neither the month on display nor the panel.
    EXPECT_TRUE(s.visible("PANTA-ANNOS"));
    EXPECT_EQ(caller.fecha_text(), c.entry);
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Limits, PagingTest,
    ::testing::Values(PagingCase{"15042023", "", 2020}, PagingCase{"15042022", "", 2019},
                      PagingCase{"15042023", "U", 2010}, PagingCase{"15042023", "D", 2030},
                      PagingCase{"15041915", "U", 1902}, PagingCase{"15041915", "UU", 1902},
                      PagingCase{"15041911", "U", 1898}, PagingCase{"15041911", "UUU", 1898},
                      PagingCase{"15042118", "D", 2125}, PagingCase{"15042118", "DD", 2125},
                      PagingCase{"15042122", "D", 2119}, PagingCase{"15042122", "U", 2109},
                      PagingCase{"15041750", "D", 1757}, PagingCase{"15042200", "U", 2187}));

// With the marked date in 2023 its button is the selected one, whatever year
// the month on display has.
TEST_F(PanelsTest, TheYearOfTheMarkedDateIsSelected) {
  run("15042023", [&](FormSession& s) {
    for (int i = 0; i < 14; ++i) s.click("Box-PageRight");  // June 2024
    open_year_panel(s);
    for (int j = 1; j <= 12; ++j) {
      EXPECT_EQ(s.number(year_box(j), "frontcolor"), j == 4 ? kBlue : kWhite) << j;
    }
    s.click("Box-PageDown");
    for (int j = 1; j <= 12; ++j) EXPECT_EQ(s.number(year_box(j), "frontcolor"), kWhite) << j;
    press_esc(s);
  });
}

TEST_F(PanelsTest, ChoosingAYearThenAMonth) {
  run("15042023", [&](FormSession& s) {
    open_year_panel(s);
    s.click(year_box(6));  // 2025
    EXPECT_FALSE(s.visible("PANTA-ANNOS"));
    EXPECT_TRUE(s.visible("PANTA-MESES"));
    EXPECT_EQ(caller.fecha_text(), "15042025");
    expect_month_on_display(s, 4, 2025);

    s.click(month_box(6));
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    EXPECT_EQ(caller.fecha_text(), "15062025");
    EXPECT_EQ(s.text("Box-Info", "caption"), "Junio de 2025");
    expect_month_on_display(s, 6, 2025);

    // Choosing a year moved neither anno_base nor the marked year.
    open_year_panel(s);
    expect_page(s, 2020);
    EXPECT_EQ(s.number(year_box(4), "frontcolor"), kBlue);
    press_esc(s);
  });
}

TEST_F(PanelsTest, ChoosingTheMonthAlreadyShownClosesThePanel) {
  run("15042023", [&](FormSession& s) {
    s.click("Box-Info");
    s.click(month_box(4));
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    EXPECT_EQ(caller.fecha_text(), "15042023");
    expect_month_on_display(s, 4, 2023);
    press_esc(s);
  });
}

// The lowest page shows 1898 and 1899, below the year scroll bar's range; the
// scroll bar holds them and reads them back.
TEST_F(PanelsTest, AYearBelowTheScrollBarsRange) {
  run("15041911", [&](FormSession& s) {
    open_year_panel(s);
    s.click("Box-PageUp");
    s.click(year_box(1));  // 1898
    expect_month_on_display(s, 4, 1898);
    s.click(month_box(12));
    expect_month_on_display(s, 12, 1898);
    press_esc(s);
  });
}

// Years of the page keep four digits: 9999 + 1 is 0000. A year chosen beyond
// the grid's years is taken, and the grid refuses it.
TEST_F(PanelsTest, APageBeyond9999WrapsToFourDigits) {
  run("15049999", [&](FormSession& s) {
    open_year_panel(s);
    EXPECT_EQ(s.text("Box-InfoAA", "caption"), "9997 - 0006");
    const char* const years[] = {"9996", "9997", "9998", "9999", "0000", "0001",
                                 "0002", "0003", "0004", "0005", "0006", "0007"};
    for (int j = 1; j <= 12; ++j) {
      EXPECT_EQ(s.text(year_box(j), "caption"), years[j - 1]) << j;
      EXPECT_EQ(s.number(year_box(j), "frontcolor"), j == 4 ? kBlue : kWhite) << j;
    }
    s.click(year_box(8));
    EXPECT_EQ(caller.fecha_text(), "15040003");
    EXPECT_EQ(caller.dia_sem_text(), "9");
    s.click(month_box(6));
    EXPECT_EQ(caller.fecha_text(), "15060003");
    EXPECT_EQ(s.text("Box-Info", "caption"), "Junio de 0003");
    press_esc(s);
  });
}

TEST_F(PanelsTest, AMonthFromTheCallerOutsideTheTableIsLeftByThePanel) {
  run("15132023", [&](FormSession& s) {
    s.click("Box-Info");
    expect_month_marked(s, 0);
    s.click(month_box(3));
    expect_month_on_display(s, 3, 2023);
    press_esc(s);
  });
}

TEST_F(PanelsTest, MonthHoverSparesTheMonthOnDisplay) {
  run("15042023", [&](FormSession& s) {
    s.click("Box-Info");
    point_at(s, month_box(5));
    EXPECT_EQ(s.number(month_box(5), "frontcolor"), kHoverFace);
    s.leave(month_box(5));
    EXPECT_EQ(s.number(month_box(5), "frontcolor"), kWhite);
    point_at(s, month_box(4));
    EXPECT_EQ(s.number(month_box(4), "frontcolor"), kBlue);
    s.leave(month_box(4));
    expect_month_marked(s, 4);
    press_esc(s);
  });
}

struct YearHoverCase {
  int button;
  std::int64_t face_over, face_after;
};

void PrintTo(const YearHoverCase& c, std::ostream* os) {
  *os << "year button " << c.button;
}

class YearHoverTest : public PanelsTest, public ::testing::WithParamInterface<YearHoverCase> {};

TEST_P(YearHoverTest, TheMarkedYearKeepsItsLook) {
  const YearHoverCase& c = GetParam();
  run("15042023", [&](FormSession& s) {
    open_year_panel(s);
    point_at(s, year_box(c.button));
    EXPECT_EQ(s.number(year_box(c.button), "frontcolor"), c.face_over);
    s.leave(year_box(c.button));
    EXPECT_EQ(s.number(year_box(c.button), "frontcolor"), c.face_after);
    EXPECT_EQ(s.number(year_box(c.button), "forecolor"), c.button == 4 ? kWhite : kBlack);
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(Buttons, YearHoverTest,
                         ::testing::Values(YearHoverCase{4, kBlue, kBlue},
                                           YearHoverCase{1, kHoverFace, kWhite},
                                           YearHoverCase{12, kHoverFace, kWhite}));

}  // namespace
}  // namespace calendar_test

namespace calendar_test {
namespace {

// A double click whose first click closes the month panel ends on the day
// grid the panel covered: its second press is no double click there, or it
// would pick a day the user never aimed at and end the dialog.
TEST_F(CalendarTest, ADoubleClickOnAMonthDoesNotPickTheDayBehindIt) {
  run("05042023", [&](FormSession& s) {
    s.click("Box-Info");
    ASSERT_TRUE(s.visible("PANTA-MESES"));
    s.double_click("BoxMeses(5)");
    ASSERT_TRUE(s.open()) << "a double click on a month ended the dialog";
    EXPECT_EQ(s.text("Box-Info", "caption"), "Mayo de 2023");
    EXPECT_FALSE(s.visible("PANTA-MESES"));
    press_esc(s);
  });
  EXPECT_EQ(caller.num_sem_text(), "00");
}

}  // namespace
}  // namespace calendar_test
