// DateDialog and MonthDialog: open() returns at once, the caller's event loop
// runs the dialog, and each way of ending says so once, with the answer
// readable afterwards.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "dialog_script.h"
#include "form_driver.h"
#include "vismarc/qt_pick.h"

namespace {

using client_test::DialogScript;
using form_test::FormSession;

// What a dialog said when it ended.
template <class Dialog>
struct Heard {
  explicit Heard(Dialog& d)
      : finished(&d, &Dialog::finished),
        accepted(&d, &Dialog::accepted),
        rejected(&d, &Dialog::rejected) {}
  // Lets the event loop run the dialog until it has finished (5 s at most).
  bool wait() { return !finished.isEmpty() || finished.wait(5000); }
  QSignalSpy finished;
  QSignalSpy accepted;
  QSignalSpy rejected;
};

struct DateCase {
  const char* name;
  std::function<void(FormSession&)> answer;
  int result;
  QDate date;
  int week;
};

void PrintTo(const DateCase& c, std::ostream* out) {
  *out << c.name;
}

const DateCase kDateCases[] = {
    {"double_click_on_a_day", [](FormSession& s) { s.double_click("Box-F2(3)"); },
     vismarc::Accepted, QDate(2023, 4, 5), 14},
    {"esc", [](FormSession& s) { s.key(Qt::Key_Escape); }, vismarc::Rejected, QDate(), 0},
    {"close_request", [](FormSession& s) { s.request_close(); }, vismarc::Rejected, QDate(), 0},
};

class DateDialogEnds : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateDialogEnds, OnceWithTheAnswer) {
  const DateCase& c = GetParam();
  form_test::FixedClock clock{20230405, 9050700, 3};
  DialogScript script(c.answer);
  QWidget parent;
  parent.setGeometry(100, 100, 500, 400);
  parent.show();
  vismarc::DateDialog dialog(&parent);
  dialog.set_initial(QDate(2023, 4, 5));
  Heard heard(dialog);
  ASSERT_TRUE(dialog.open());
  // Nothing of the dialog has run yet: open() did not wait for it.
  EXPECT_TRUE(dialog.is_open());
  EXPECT_EQ(script.opened(), 0);
  ASSERT_TRUE(heard.wait());
  QTest::qWait(50);  // a second word would come now
  EXPECT_EQ(script.opened(), 1);
  EXPECT_FALSE(dialog.is_open());
  ASSERT_EQ(heard.finished.size(), 1);
  EXPECT_EQ(heard.finished.front().front().toInt(), c.result);
  EXPECT_EQ(heard.accepted.size(), c.result == vismarc::Accepted ? 1 : 0);
  EXPECT_EQ(heard.rejected.size(), c.result == vismarc::Rejected ? 1 : 0);
  EXPECT_EQ(dialog.result(), c.result);
  EXPECT_EQ(dialog.date(), c.date);
  EXPECT_EQ(dialog.week(), c.week);
}

INSTANTIATE_TEST_SUITE_P(Ways, DateDialogEnds, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// While it is open, a second open() changes nothing, and so does a blocking
// call: the dialog still ends once, with its own answer.
TEST(DateDialog, ASecondOpenWhileOpenIsRefused) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  bool blocking_refused = false;
  std::unique_ptr<vismarc::DateDialog> dialog;
  DialogScript script([&](FormSession& s) {
    EXPECT_FALSE(dialog->open());
    try {
      vismarc::pick_date();
    } catch (const vismarc::Error& e) {
      blocking_refused = e.code() == vismarc::ErrorCode::busy;
    }
    vismarc::MonthDialog other;
    EXPECT_THROW(other.open(), vismarc::Error);
    EXPECT_FALSE(other.is_open());
    s.double_click("Box-F2(4)");
  });
  dialog = std::make_unique<vismarc::DateDialog>();
  dialog->set_initial(QDate(2023, 4, 5));
  Heard heard(*dialog);
  ASSERT_TRUE(dialog->open());
  EXPECT_FALSE(dialog->open());
  ASSERT_TRUE(heard.wait());
  QTest::qWait(50);
  EXPECT_EQ(script.opened(), 1);
  EXPECT_TRUE(blocking_refused);
  EXPECT_EQ(heard.finished.size(), 1);
  EXPECT_EQ(heard.accepted.size(), 1);
  EXPECT_EQ(dialog->date(), QDate(2023, 4, 6));
}

// Opened again after an answer, it answers again; a dialog destroyed while
// open closes without a word, and the next one opens.
TEST(DateDialog, OpensAgainAndClosesWhenDestroyed) {
  form_test::FixedClock clock{20230405, 9050700, 3};
  int step = 0;
  QWidget* left_open = nullptr;
  DialogScript script([&](FormSession& s) {
    if (++step == 3) {
      left_open = s.window();  // the test destroys the dialog instead
      return;
    }
    s.key(Qt::Key_Escape);
  });
  script.allow_left_open();
  {
    vismarc::DateDialog dialog;
    Heard heard(dialog);
    for (int round = 0; round < 2; ++round) {
      heard.finished.clear();
      ASSERT_TRUE(dialog.open());
      ASSERT_TRUE(heard.wait()) << "round " << round;
    }
  }
  {
    auto dialog = std::make_unique<vismarc::DateDialog>();
    QSignalSpy finished(dialog.get(), &vismarc::DateDialog::finished);
    ASSERT_TRUE(dialog->open());
    ASSERT_TRUE(QTest::qWaitFor([&] { return left_open != nullptr; }, 5000));
    dialog.reset();
    EXPECT_EQ(finished.size(), 0);
    EXPECT_FALSE(platform::detail::form_open(left_open));
    EXPECT_FALSE(left_open->isVisible());
  }
  vismarc::DateDialog next;
  Heard heard(next);
  ASSERT_TRUE(next.open());
  ASSERT_TRUE(heard.wait());
  EXPECT_EQ(heard.rejected.size(), 1);
  EXPECT_EQ(step, 4);
}

TEST(DateDialog, BadOptionsThrowAndOpenNothing) {
  DialogScript script([](FormSession& s) { s.key(Qt::Key_Escape); });
  vismarc::CalendarOptions options;
  options.size = {-1, 10};
  vismarc::DateDialog dialog(nullptr, options);
  EXPECT_THROW(dialog.open(), vismarc::Error);
  EXPECT_FALSE(dialog.is_open());
  QTest::qWait(20);
  EXPECT_EQ(script.opened(), 0);
}

struct MonthCase {
  const char* name;
  std::function<void(FormSession&)> answer;
  int result;
  QDate month;
};

void PrintTo(const MonthCase& c, std::ostream* out) {
  *out << c.name;
}

const MonthCase kMonthCases[] = {
    {"aceptar",
     [](FormSession& s) {
       s.click("BoxMeses(7)");
       s.click("Box-BTNAce");
     },
     vismarc::Accepted, QDate(2023, 7, 1)},
    {"cancelar", [](FormSession& s) { s.click("Box-BTNCan"); }, vismarc::Rejected, QDate()},
    // A close request leaves the month last chosen, as pick_month() gives it.
    {"close_request",
     [](FormSession& s) {
       s.click("BoxMeses(2)");
       s.request_close();
     },
     vismarc::Accepted, QDate(2023, 2, 1)},
};

class MonthDialogEnds : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthDialogEnds, OnceWithTheAnswer) {
  const MonthCase& c = GetParam();
  form_test::FixedClock clock{20230405, 9050700, 3};
  DialogScript script(c.answer);
  vismarc::MonthDialog dialog;
  dialog.set_initial(QDate(2023, 4, 20));
  Heard heard(dialog);
  ASSERT_TRUE(dialog.open());
  ASSERT_TRUE(heard.wait());
  QTest::qWait(50);
  EXPECT_EQ(script.opened(), 1);
  ASSERT_EQ(heard.finished.size(), 1);
  EXPECT_EQ(heard.finished.front().front().toInt(), c.result);
  EXPECT_EQ(heard.accepted.size() + heard.rejected.size(), 1);
  EXPECT_EQ(dialog.result(), c.result);
  EXPECT_EQ(dialog.month(), c.month);
}

INSTANTIATE_TEST_SUITE_P(Ways, MonthDialogEnds, ::testing::ValuesIn(kMonthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
