// The years each dialog takes, at both ends, through the typed API and the C
// interface alike: the calendar the years of its weekday rule, the month
// picker every year of four digits, and year 0 in C for today.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialog_script.h"
#include "form_driver.h"
#include "vismarc/vismarc.h"
#include "vismarc/pick.h"

namespace {

using client_test::DialogScript;
using form_test::FormSession;

// Runs one table of years against the C++ and the C entry points of both dialogs. Each row is
// handed to call(), which builds the options, opens the dialog and folds an exception or a return
// code into one result: opened, or refused with a message. While that call blocks, a DialogScript
// set up beforehand reads the title and cancels the dialog. The test then compares title, message
// and number of dialogs opened with the row.
enum class Api { cpp, c };
enum class Dialog { calendar, months };

struct YearCase {
  const char* name;
  Api api;
  Dialog dialog;
  int year, month, day;  // the day only for the calendar
  const char* shown;     // the title it opens on; nullptr: refused, naming the range
};

constexpr const char* kCalendarRange = "the calendar shows the years 1700 to 2300";
constexpr const char* kMonthRange = "the month picker shows the years 1 to 9999";

// Rows sit on both sides of each limit, such as 1699 and 1700, or 9999 and 10000. Months 1699 and
// 2301 show that the picker is not held to the calendar's years. Year 0 is refused in C++ but
// means today in C, so the C row below the month range uses -1.
const YearCase kYearCases[] = {
    {"cpp_calendar_1699", Api::cpp, Dialog::calendar, 1699, 12, 31, nullptr},
    {"cpp_calendar_1700", Api::cpp, Dialog::calendar, 1700, 1, 1, "Enero de 1700"},
    {"cpp_calendar_2300", Api::cpp, Dialog::calendar, 2300, 12, 31, "Diciembre de 2300"},
    {"cpp_calendar_2301", Api::cpp, Dialog::calendar, 2301, 1, 1, nullptr},
    {"cpp_months_0", Api::cpp, Dialog::months, 0, 1, 0, nullptr},
    {"cpp_months_1", Api::cpp, Dialog::months, 1, 1, 0, "0001"},
    {"cpp_months_1699", Api::cpp, Dialog::months, 1699, 12, 0, "1699"},
    {"cpp_months_2301", Api::cpp, Dialog::months, 2301, 1, 0, "2301"},
    {"cpp_months_9999", Api::cpp, Dialog::months, 9999, 12, 0, "9999"},
    {"cpp_months_10000", Api::cpp, Dialog::months, 10000, 1, 0, nullptr},
    {"c_calendar_0_is_today", Api::c, Dialog::calendar, 0, 0, 0, "Abril de 2023"},
    {"c_calendar_1699", Api::c, Dialog::calendar, 1699, 12, 31, nullptr},
    {"c_calendar_1700", Api::c, Dialog::calendar, 1700, 1, 1, "Enero de 1700"},
    {"c_calendar_2300", Api::c, Dialog::calendar, 2300, 12, 31, "Diciembre de 2300"},
    {"c_calendar_2301", Api::c, Dialog::calendar, 2301, 1, 1, nullptr},
    {"c_months_negative", Api::c, Dialog::months, -1, 1, 0, nullptr},
    {"c_months_0_is_this_month", Api::c, Dialog::months, 0, 0, 0, "2023"},
    {"c_months_1", Api::c, Dialog::months, 1, 1, 0, "0001"},
    {"c_months_9999", Api::c, Dialog::months, 9999, 12, 0, "9999"},
    {"c_months_10000", Api::c, Dialog::months, 10000, 1, 0, nullptr},
};

// Runs the case's call; true when it opened, false with `error` when refused.
bool call(const YearCase& c, std::string& error) {
  if (c.api == Api::cpp) {
    // The date is built inside the try too, so an Error thrown by its construction counts as a
    // refusal just as one from the pick does.
    try {
      if (c.dialog == Dialog::calendar) {
        vismarc::CalendarOptions o;
        o.initial =
            vismarc::Date{vismarc::Year{c.year}, vismarc::Month{c.month}, vismarc::Day{c.day}};
        EXPECT_EQ(vismarc::pick_date(o), std::nullopt);
      } else {
        vismarc::MonthOptions o;
        o.initial = vismarc::YearMonth{vismarc::Year{c.year}, vismarc::Month{c.month}};
        EXPECT_EQ(vismarc::pick_month(o), std::nullopt);
      }
      return true;
    } catch (const vismarc::Error& e) {
      EXPECT_EQ(e.code(), vismarc::ErrorCode::bad_input);
      error = e.what();
      return false;
    }
  }
  int rc = 0;
  if (c.dialog == Dialog::calendar) {
    vismarc_calendar_options o;
    // Defaults go in before the case's fields; filled in afterwards, they would overwrite them.
    vismarc_calendar_defaults(&o, sizeof o);
    o.year = c.year;
    o.month = c.month;
    o.day = c.day;
    rc = vismarc_pick_date(&o, nullptr, nullptr, nullptr, nullptr);
  } else {
    vismarc_month_options o;
    vismarc_month_defaults(&o, sizeof o);
    o.year = c.year;
    o.month = c.month;
    rc = vismarc_pick_month(&o, nullptr, nullptr);
  }
  if (rc == VISMARC_BAD_INPUT) {
    error = vismarc_last_error();
    return false;
  }
  // The script always cancels, so any other code, a picked date or another error, fails the case
  // here.
  EXPECT_EQ(rc, VISMARC_CANCELLED);
  return true;
}

class YearRange : public ::testing::TestWithParam<YearCase> {};

TEST_P(YearRange, OpensOnTheYearsItShowsAndRefusesTheRest) {
  // Fixes today at 5 April 2023, which the year 0 rows in C need: they expect "Abril de 2023" and
  // "2023".
  form_test::FixedClock clock{20230405, 9050700, 3};
  const YearCase& c = GetParam();
  std::string title;
  // Must exist before call(), which returns only once the dialog has closed.
  DialogScript dialog([&](FormSession& s) {
    if (c.dialog == Dialog::calendar) {
      title = s.text("Box-Info", "caption");
      s.key(Qt::Key_Escape);
    } else {
      title = s.text("Box-AA", "caption");
      // Leaves by the cancel button, since Esc does not close the month picker.
      s.click("Box-BTNCan");
    }
  });
  std::string error;
  const bool opened = call(c, error);
  if (c.shown != nullptr) {
    EXPECT_TRUE(opened) << error;
    EXPECT_EQ(dialog.opened(), 1);
    EXPECT_EQ(title, c.shown);
  } else {
    EXPECT_FALSE(opened);
    // A refusal has to come before any window opens, not only end in an error.
    EXPECT_EQ(dialog.opened(), 0);
    const char* range = c.dialog == Dialog::calendar ? kCalendarRange : kMonthRange;
    // Looks for the range within the message, so other wording around it is accepted.
    EXPECT_NE(error.find(range), std::string::npos) << error;
  }
}

// The row's name becomes the end of the test's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, YearRange, ::testing::ValuesIn(kYearCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
