// Picking a day with a click or a double click, and the day boxes' hover.

#include "calendar_session.h"

namespace calendar_test {
namespace {

// Picks days in the grid by click and double click, and checks both what the dialog shows and what
// the caller gets back. A box is addressed by row and element: elements 1 to 7 are the days from
// Monday, and 8 is the week number. A click on a day of the month on display writes the date and
// week to the caller and to CAMPO3 and CAMPO4, and leaves the dialog open. Esc then resets the
// caller's week to 00, while a double click closes the dialog and keeps it. The hover tests use
// the same addressing.
class DaySelectionTest : public CalendarTest {};

struct ClickCase {
  const char* entry;
  int row, element;
  // Expected afterwards; nullptr: nothing is picked.
  const char* fecha;
  // Must be set whenever fecha is, because std::stoi reads it. It has two digits, as the caller's
  // text does; CAMPO4 is compared as a number, so "01" matches 1 there.
  const char* week;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.entry << " row " << c.row << " box " << c.element;
}

class ClickTest : public DaySelectionTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, PicksOnlyDaysOfTheMonthOnDisplay) {
  const ClickCase& c = GetParam();
  run(c.entry, [&](FormSession& s) {
    // Opening the dialog may already have put a week here, so a refused click is checked against
    // this value and not against "00".
    const std::string week_before = caller.num_sem_text();
    raise(s, day_box(c.row, c.element), Event::Click);
    EXPECT_TRUE(s.open());
    if (c.fecha) {
      EXPECT_EQ(caller.fecha_text(), c.fecha);
      EXPECT_EQ(caller.num_sem_text(), c.week);
      EXPECT_EQ(s.text("CAMPO3", "Text"), c.fecha);
      EXPECT_EQ(s.number("CAMPO4", "Text"), std::stoi(c.week));
    } else {
      EXPECT_EQ(caller.fecha_text(), c.entry);
      EXPECT_EQ(caller.num_sem_text(), week_before);
      // CAMPO4 stays empty until a day is picked, which shows a refused click even where the date
      // would look the same.
      EXPECT_EQ(s.text("CAMPO4", "Text"), "");
    }
    // A click moves no mark: the 5th of April stays the blue one.
    if (std::string(c.entry) == "05042023") {
      EXPECT_EQ(s.number(day_box(2, 3), "forecolor"), kBlue);
      EXPECT_EQ(s.number(day_box(1, 6), "forecolor"), kBlack);
    }
    press_esc(s);
  });
  // Checked after run, since it is Esc that clears the week, even when the click had just set it.
  EXPECT_EQ(caller.num_sem_text(), "00");
}

// Boxes count on from the Monday of row 1. For April 2023 that is 27 March, so row 2 box 3 is 9
// days later, the 5th. The last three cases cover a week that belongs to the year before, one that
// belongs to the year after, and a February of 28 days in 2100.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ClickTest,
    ::testing::Values(ClickCase{"05042023", 1, 2, nullptr, nullptr},  // 28 March, grey
                      ClickCase{"05042023", 1, 8, nullptr, nullptr},  // a week box
                      ClickCase{"05042023", 6, 1, nullptr, nullptr},  // 1 May, grey
                      ClickCase{"05042023", 1, 6, "01042023", "13"},
                      ClickCase{"05042023", 2, 3, "05042023", "14"},
                      ClickCase{"05042023", 5, 7, "30042023", "17"},
                      ClickCase{"15012021", 1, 5, "01012021", "53"},
                      ClickCase{"15122024", 6, 1, "30122024", "01"},
                      ClickCase{"15022100", 4, 7, "28022100", "08"}));

// After Esc the caller finds the day of the last single click.
TEST_F(DaySelectionTest, EscAfterAClickKeepsThePickedDayButNoWeek) {
  run("05042023", [&](FormSession& s) {
    raise(s, day_box(1, 6), Event::Click);
    press_esc(s);
  });
  EXPECT_EQ(caller.fecha_text(), "01042023");
  EXPECT_EQ(caller.num_sem_text(), "00");
}

TEST_F(DaySelectionTest, ARealDoubleClickOnADayReturnsItAndCloses) {
  // Starts as true so that the test fails if the session body never gets to set it. There is no
  // press_esc here because the double click itself closes the dialog.
  bool open_after = true;
  run("05042023", [&](FormSession& s) {
    s.double_click(day_box(5, 7));
    open_after = s.open();
  });
  EXPECT_FALSE(open_after);
  EXPECT_EQ(caller.fecha_text(), "30042023");
  EXPECT_EQ(caller.num_sem_text(), "17");
  // Saturday is 6, counting from Monday as 1; the picked 30th is a Sunday and stands in column 7.
  EXPECT_EQ(caller.dia_sem_text(), "6");  // the 1st of April, not the picked day
}

TEST_F(DaySelectionTest, ADoubleClickOnAGreyDayOrAWeekLeavesTheDialogOpen) {
  run("05042023", [&](FormSession& s) {
    s.double_click(day_box(1, 1));
    EXPECT_TRUE(s.open());
    s.double_click(day_box(3, 8));
    EXPECT_TRUE(s.open());
    // Raises the double click alone, without the clicks that come before a real one, on 7 May.
    raise(s, day_box(6, 7), Event::DblClick);
    EXPECT_TRUE(s.open());
    EXPECT_EQ(caller.fecha_text(), "05042023");
    // Week 18 is that of row 6, as row 1 is week 13. The 5th of April is in week 14, so no pick
    // has written here.
    EXPECT_EQ(caller.num_sem_text(), "18");
    press_esc(s);
  });
}

// A program may run a form from inside an open one, a dialog of its own
// program too (the inner one shares the outer's working storage): when it
// has closed, the outer dialog still picks by double click and ends by Esc.
TEST_F(DaySelectionTest, ADialogRunFromInsideItselfLeavesTheOuterOneWorking) {
  for (const bool by_esc : {false, true}) {
    SCOPED_TRACE(by_esc ? "Esc" : "double click");
    bool open_after = true;
    run("05042023", [&](FormSession& s) {
      form_test::on_next_form("F-CALENDARIO", [&](FormSession& inner) { press_esc(inner); });
      EXPECT_EQ(platform::run_form("F-CALENDARIO", "Vismarc.DLL"), 0);
      if (by_esc) {
        press_esc(s);
      } else {
        s.double_click(day_box(5, 7));
      }
      open_after = s.open();
      if (open_after) press_esc(s);
    });
    EXPECT_FALSE(open_after);
    EXPECT_EQ(caller.fecha_text(), by_esc ? "05042023" : "30042023");
    EXPECT_EQ(caller.num_sem_text(), by_esc ? "00" : "17");
  }
}

struct HoverCase {
  int row, element;
  std::int64_t face_over, face_after;
  bool shadow_over;
};

void PrintTo(const HoverCase& c, std::ostream* os) {
  *os << "row " << c.row << " box " << c.element;
}

class HoverTest : public DaySelectionTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HoverTest, DayBoxesLightUpWeekBoxesDoNot) {
  const HoverCase& c = GetParam();
  run("05042023", [&](FormSession& s) {
    const std::string name = day_box(c.row, c.element);
    point_at(s, name);
    EXPECT_EQ(s.number(name, "frontcolor"), c.face_over);
    EXPECT_EQ(s.flag(name, "backshadow"), c.shadow_over);
    // Leaving must restore the face the box had before. The marked day goes back to white too,
    // because its mark is in the text colour and not in the face.
    s.leave(name);
    EXPECT_EQ(s.number(name, "frontcolor"), c.face_after);
    EXPECT_FALSE(s.flag(name, "backshadow"));
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(Boxes, HoverTest,
                         ::testing::Values(HoverCase{1, 1, kHoverFace, kWhite, true},  // grey day
                                           HoverCase{2, 3, kHoverFace, kWhite, true},  // marked
                                           HoverCase{1, 8, kWeekFace, kWeekFace, false}));

}  // namespace
}  // namespace calendar_test
