// A program that makes a QApplication, calls a dialog and destroys the
// application, again and again: what the runtime keeps for one application
// (its kept dialog, laid-out captions, fonts, cursors) must go with it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "base/test_hooks.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/pick.h"

namespace {

TEST(ApplicationLifetime, EachNewApplicationGetsDialogsOfItsOwn) {
  platform::detail::set_form_shown_hook(
      [](QWidget* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Escape); });
  int loads_after_first = -1;  // Vismarc, once loaded, holds one of its own
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    int argc = 1;
    char name[] = "application_lifetime_test";
    char* argv[] = {name, nullptr};
    {
      QApplication app(argc, argv);
      for (int call = 0; call < 2; ++call) {
        vismarc::CalendarOptions calendar;
        calendar.initial = vismarc::Date{vismarc::Year{2023}, vismarc::Month{4}, vismarc::Day{5}};
        EXPECT_EQ(vismarc::pick_date(calendar), std::nullopt);
      }
      EXPECT_TRUE(platform::runtime_held());
    }
    // The hold went with the application that it was for.
    EXPECT_FALSE(platform::runtime_held());
    if (loads_after_first < 0) loads_after_first = platform::runtime_load_count();
    EXPECT_EQ(platform::runtime_load_count(), loads_after_first);
  }
  platform::detail::set_form_shown_hook({});
}

}  // namespace
