#pragma once

// What both random walks share: the seeds' bookkeeping, opening a dialog again
// with what it returned, the failure report that tells how to see the walk
// again, a drag, and the test fixture for a table of seeds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <QPoint>
#include <Qt>

#include "random_input.h"
#include "support/form_driver.h"
#include "vismarc/formrt/shared.h"

class QWidget;

namespace soak {

constexpr int kDefaultEvents = 1000;
constexpr int kSettleEvery = 16;  // events between passes of the event loop (paints, timer)

// Digits read by their low four bits, as the dialogs read them.
int digits(std::string_view text);

// "(x,y)", for the log.
std::string at(QPoint p);

// The centre of one of `controls`, or any point of the window when there is none.
QPoint centre_of_random(Random& random, QWidget* window, const std::vector<QObject*>& controls);

// A month or year box's look: the selected one white on blue, the others black
// on white (or on the hover face under the pointer).
bool box_has_look(std::int64_t face, std::int64_t caption, bool selected);
// "face B06D00, caption FFFFFF".
std::string colours_text(std::int64_t face, std::int64_t caption);

// Press at `from`, one to three moves of up to 40 pixels, release.
struct Drag {
  std::string pressed, released;
  std::string text;      // " from <pressed> at (x,y) to (x,y)..., released on <released>"
  bool clicked = false;  // the left button, released on the control it pressed
};
Drag drag(Random& random, QWidget* window, QPoint from, Qt::MouseButton button);

// One seed's walk: opens the dialog again and again with what the last open
// left in FECHA-LINK, until its events are spent or a check failed.
class Walk {
 public:
  Walk(std::uint32_t seed, const char* what, platform::SharedItem& fecha);
  virtual ~Walk() = default;

 protected:
  void open_until_spent(std::string_view form, int events);
  // One open, from `entry`: the walk's checks and events.
  virtual void session(FormSession& s, const std::string& entry) = 0;
  // False once the event ended the dialog or a check failed.
  virtual bool step(FormSession& s) = 0;
  // Events until the dialog ends by one, or until they are spent; an open
  // dialog left then is ended by `end`, which `how` names.
  template <typename End>
  void spend_events(FormSession& s, std::string_view how, const End& end) {
    while (!failed_ && left_ > 0) {
      --left_;
      if (left_ % kSettleEvery == 0) s.process();
      if (!step(s)) return;
    }
    if (s.open()) {
      end();
      if (s.open()) fail(std::string(how) + " did not end the dialog");
    }
  }

  // "400 events, 21 opens: ", the start of a summary.
  std::string counts() const;
  // "seed 3 (what), open 2", the start of a failure.
  std::string where() const;
  // The last events and the command that shows every event of this walk.
  std::string replay() const;
  // The first failure of a walk ends it.
  void fail(const std::string& what);

  const std::uint32_t seed_number_;
  const char* const seed_what_;
  platform::SharedItem& fecha_;
  Random random_;
  EventLog log_;
  int left_ = 0;
  int opens_ = 0;
  bool failed_ = false;
};

// A random walk per seed of a table, named "seed3_what", with today fixed.
template <typename Seed, std::int32_t kToday, int kWeekday>
class WalkTest : public ::testing::TestWithParam<Seed> {
 protected:
  void SetUp() override { form_test::ensure_runtime(); }
  form_test::ErrorLog errors;
  form_test::FixedClock clock{kToday, 9050700, kWeekday};
};

template <typename Seed>
std::string seed_name(const ::testing::TestParamInfo<Seed>& info) {
  return "seed" + std::to_string(info.param.seed) + "_" + info.param.what;
}

}  // namespace soak
