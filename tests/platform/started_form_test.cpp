// start_form(): a form opened without a loop of its own, run by the caller's
// event loop, whose end is told once, however it comes.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "base/test_hooks.h"
#include "support/form_driver.h"
#include "tests/platform/prueba_session.h"
#include "vismarc/formrt/form.h"

namespace {

using form_test::ErrorLog;
using form_test::FormSession;
using prueba::kLibrary;

// T-PRUEBA started with `action` for its FormOpen; `act` runs on its window
// once it shows. Counts the shows and the ends told.
class StartedPrueba {
 public:
  explicit StartedPrueba(std::function<void(FormSession&)> act) : act_(std::move(act)) {
    form_test::ensure_runtime();
    previous_ = platform::detail::set_form_shown_hook([this](QWidget* window) {
      ++shown;
      FormSession session(window);
      if (act_) act_(session);
    });
  }
  ~StartedPrueba() { platform::detail::set_form_shown_hook(std::move(previous_)); }
  StartedPrueba(const StartedPrueba&) = delete;
  StartedPrueba& operator=(const StartedPrueba&) = delete;

  int start(const char* action, const char* library = kLibrary) {
    prueba::set_action(action);
    return platform::start_form(
        "T-PRUEBA", library, {},
        [this](int r) {
          ++told;
          result = r;
        },
        id);
  }
  // Runs the event loop until the end is told (5 s at most), and a while
  // longer, in which a second word would come.
  bool wait_told() {
    const bool ok = QTest::qWaitFor([this] { return told > 0; }, 5000);
    QTest::qWait(30);
    return ok;
  }

  int shown = 0;
  int told = 0;
  int result = -1;
  std::uint64_t id = 0;

 private:
  std::function<void(FormSession&)> act_;
  platform::detail::FormShownHook previous_;
};

struct EndCase {
  const char* name;
  std::function<void(FormSession&)> end;
};

void PrintTo(const EndCase& c, std::ostream* out) {
  *out << c.name;
}

const EndCase kEnds[] = {
    {"end_form", prueba::end_with_esc},
    {"close_request", [](FormSession& s) { s.request_close(); }},
};

class StartedFormEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(StartedFormEnds, ThroughTheCallersLoopAndIsToldOnce) {
  ErrorLog errors;
  StartedPrueba form(GetParam().end);
  ASSERT_EQ(form.start(""), 0);
  EXPECT_NE(form.id, 0u);
  // start_form has returned before the form did anything but open.
  EXPECT_EQ(form.shown, 0);
  EXPECT_EQ(form.told, 0);
  ASSERT_TRUE(form.wait_told());
  EXPECT_EQ(form.shown, 1);
  EXPECT_EQ(form.told, 1);
  EXPECT_EQ(form.result, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(Ways, StartedFormEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// Ended by its caller, the form is told at once, and not again from the loop.
TEST(StartedForm, EndedByItsCallerIsToldBeforeTheCallReturns) {
  QWidget* window = nullptr;
  StartedPrueba form([&](FormSession& s) { window = s.window(); });
  ASSERT_EQ(form.start(""), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window != nullptr; }, 5000));
  platform::end_started_form(form.id);
  EXPECT_EQ(form.told, 1);
  EXPECT_FALSE(window->isVisible());
  platform::end_started_form(form.id);  // ended: nothing
  QTest::qWait(30);
  EXPECT_EQ(form.told, 1);
}

TEST(StartedForm, AFormThatEndsInFormOpenIsToldAndNeverShown) {
  StartedPrueba form(nullptr);
  ASSERT_EQ(form.start("ENDOPEN"), 0);
  EXPECT_EQ(form.told, 0);
  ASSERT_TRUE(form.wait_told());
  EXPECT_EQ(form.told, 1);
  EXPECT_EQ(form.shown, 0);
}

TEST(StartedForm, AMissingLibraryIsReportedAndNeverTold) {
  ErrorLog errors;
  StartedPrueba form(nullptr);
  EXPECT_NE(form.start("", "Nada.DLL"), 0);
  EXPECT_EQ(form.id, 0u);
  QTest::qWait(30);
  EXPECT_EQ(form.told, 0);
  ASSERT_EQ(errors.reports().size(), 1u) << errors.joined();
  EXPECT_NE(errors.reports()[0].message.find("Nada.DLL"), std::string::npos);
}

}  // namespace
