/*
 * Plays the calling program for the calendar dialog and checks what the dialog shows. The fixture
 * fills the shared items, run() writes the date and opens the form, and the script then drives the
 * controls through its FormSession. Because the items are shared, checks can read them while the
 * dialog is still open as well as after it ends. The box-name helpers turn grid positions into
 * control names for both the scripts and the checks.
 */
#include "calendar_session.h"

#include <chrono>
#include <cstdio>

namespace calendar_test {

Caller::Caller() {
  dia_sem.bind();
  fecha.bind();
  num_sem.bind();
  left.bind();
  top.bind();
  width.bind();
  height.bind();
  btntoday.bind();
  colsem.bind();
  time.bind();
  date.bind();
}

// Needs at least four characters, as the indexing is unchecked; "1101" turns off TIME alone.
void Caller::set_switches(std::string_view four) {
  btntoday.bytes()[0] = four[0];
  colsem.bytes()[0] = four[1];
  time.bytes()[0] = four[2];
  date.bytes()[0] = four[3];
}

void Caller::set_place(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h) {
  left.set(l);
  top.set(t);
  width.set(w);
  height.set(h);
}

std::string day_box(int row, int element) {
  return "Box-F" + std::to_string(row) + "(" + std::to_string(element) + ")";
}
std::string month_box(int m) {
  return "BoxMeses(" + std::to_string(m) + ")";
}
std::string year_box(int j) {
  return "BOXANNOS(" + std::to_string(j) + ")";
}

// Padded to ten characters to match the field exactly; a month outside 1 to 12 gives ten blanks.
std::string month_name_field(int month) {
  static const char* const kNames[] = {"Enero     ", "Febrero   ", "Marzo     ", "Abril     ",
                                       "Mayo      ", "Junio     ", "Julio     ", "Agosto    ",
                                       "Septiembre", "Octubre   ", "Noviembre ", "Diciembre "};
  return month >= 1 && month <= 12 ? kNames[month - 1] : std::string(10, ' ');
}

std::string title(int month, int year) {
  std::string name = month_name_field(month);
  // Cuts at the first padding blank. "Septiembre" fills all ten places, so find returns npos and
  // substr keeps the whole name.
  name = name.substr(0, name.find(' '));
  char y[16];
  std::snprintf(y, sizeof y, "%04d", year);
  return name + " de " + y;
}

std::vector<std::string> row_captions(FormSession& s, int row) {
  std::vector<std::string> out;
  for (int i = 1; i <= 8; ++i) {
    std::string c = s.text(day_box(row, i), "caption");
    // Removes one blank at most, so " 1" becomes "1" and any further padding would still show up
    // in a comparison.
    if (!c.empty() && c.front() == ' ') c.erase(0, 1);
    out.push_back(c);
  }
  return out;
}

void raise(FormSession& s, std::string_view control, Event event) {
  s.raise(control, event, form_test::element_args(control));
}

// Runs once per test, not once per run(): a second run in the same test starts with the switches,
// place and output items as the first left them.
void CalendarTest::SetUp() {
  form_test::ensure_runtime();
  caller.set_switches("1111");
  caller.set_place(0, 0, 0, 0);
  caller.num_sem.bytes()[0] = caller.num_sem.bytes()[1] = '0';
  caller.dia_sem.bytes()[0] = '0';
}

void CalendarTest::TearDown() {
  // An error logged during a test fails it, unless the test has set errors_expected.
  if (!errors_expected) {
    EXPECT_TRUE(errors.empty()) << errors.joined();
  }
}

void CalendarTest::run(std::string_view entry, const form_test::Script& script) {
  // Expects eight characters, day first, as in "05042023"; a shorter entry would leave the tail of
  // the previous date in place.
  caller.set_fecha(entry);
  EXPECT_EQ(form_test::run_form_with("F-CALENDARIO", "Vismarc.DLL", script), 0);
}

void CalendarTest::press_esc(FormSession& s) {
  s.key(Qt::Key_Escape);
}

void CalendarTest::point_at(FormSession& s, std::string_view control) {
  s.leave(control);
  s.enter(control);
}

// Looks at all twelve boxes, so a mark left behind on the previous month fails too.
void CalendarTest::expect_month_marked(FormSession& s, int selected) {
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE("month box " + std::to_string(m));
    const bool on = m == selected;
    EXPECT_EQ(s.number(month_box(m), "frontcolor"), on ? kBlue : kWhite);
    EXPECT_EQ(s.number(month_box(m), "forecolor"), on ? kWhite : kBlack);
  }
}

void CalendarTest::expect_month_on_display(FormSession& s, int month, int year, bool fields) {
  SCOPED_TRACE("month on display " + std::to_string(month) + "/" + std::to_string(year));
  char mm_yyyy[32];
  std::snprintf(mm_yyyy, sizeof mm_yyyy, "%02d%04d", month, year);
  // Skips the two day digits: "05042023" is compared as "042023".
  EXPECT_EQ(caller.fecha_text().substr(2), mm_yyyy);
  if (fields) {
    EXPECT_EQ(s.number("CAMPO1", "Text"), month);
    EXPECT_EQ(s.number("CAMPO2", "Text"), year);
  }
  EXPECT_EQ(s.number("SCROLL1", "Value"), month);
  EXPECT_EQ(s.number("SCROLL2", "Value"), year);
  EXPECT_EQ(s.text("INFO1", "Caption"), month_name_field(month));
  EXPECT_EQ(s.text("Box-Info", "caption"), title(month, year));
  expect_month_marked(s, month);

  // The grid, against <chrono>: the 1st in its weekday's column of row 1, the
  // days in order, then the next month's 1st in grey.
  using namespace std::chrono;
  const year_month first{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}};
  // ISO numbering makes Monday 1 and Sunday 7, matching the grid's columns. 1 April 2023 is a
  // Saturday, so column is 6 and boxes 1 to 5 of the first row must be grey.
  const int column = static_cast<int>(weekday{sys_days{first / 1}}.iso_encoding());
  const int length = static_cast<int>(static_cast<unsigned>((first / last).day()));
  EXPECT_EQ(caller.dia_sem_text(), std::to_string(column));
  for (int c = 1; c < column; ++c) {
    EXPECT_EQ(s.number(day_box(1, c), "forecolor"), kGrey) << day_box(1, c);
  }
  // For April 2023 this starts at 5, so day 1 is Box-F1(6) and day 30, at index 34, is Box-F5(7).
  int box = column - 1;  // 0-based over the 42 day boxes
  for (int d = 1; d <= length; ++d, ++box) {
    const std::string name = day_box(box / 7 + 1, box % 7 + 1);
    EXPECT_EQ(s.number(name, "caption"), d) << name;
    // Rules out grey alone, so days of the month may have any other colour.
    EXPECT_NE(s.number(name, "forecolor"), kGrey) << name;
  }
  // The loop leaves box one past the last day, 35 for April 2023, which is Box-F6(1). Even 31 days
  // starting on a Sunday end at index 36, so this box is always within the 42.
  const std::string next = day_box(box / 7 + 1, box % 7 + 1);
  EXPECT_EQ(s.number(next, "caption"), 1) << next;
  EXPECT_EQ(s.number(next, "forecolor"), kGrey) << next;
}

}  // namespace calendar_test
