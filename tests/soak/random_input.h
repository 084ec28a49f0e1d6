#pragma once

// Random real input for the random-event tests: where the pointer can go on an
// open form, what lies under it, and a log of the last events for the failure
// message. Every choice comes from one std::mt19937 per seed, so a seed and an
// event count make the same walk again.

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <QPoint>
#include <Qt>

#include "support/form_driver.h"

class QWidget;

namespace soak {

using form_test::FormSession;

// Events per seed: the number in VISMARC_RANDOM_EVENTS when it is set (make
// soak sets a large one), else `fallback`, small enough for every make test.
int events_per_seed(int fallback);

// The last events of a walk, numbered from the first event of the seed. With
// VISMARC_RANDOM_LOG set, every event is printed as it happens.
class EventLog {
 public:
  void add(std::string line);
  int count() const { return count_; }
  std::string tail() const;

 private:
  static constexpr std::size_t kKept = 40;
  std::deque<std::string> lines_;
  int count_ = 0;
};

class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  int below(int n);                   // 0 to n - 1
  int between(int lo, int hi);        // lo to hi, both included
  bool chance(int percent);           // true percent times in 100
  QPoint point_in(QWidget* window);   // anywhere in the window
  QPoint point_on(QWidget* control);  // anywhere on the control, in its own pixels

 private:
  std::mt19937 engine_;
};

// The control under `at` (window coordinates), as real input finds it: its
// object name, the window's own name for the background.
std::string control_at(QWidget* window, QPoint at);
// `control`'s centre in window coordinates.
QPoint centre_in(QWidget* window, QObject* control);
// The controls that real input reaches at their centre now: shown, inside the
// window and not covered by another control.
std::vector<QObject*> reachable_controls(QWidget* window);
// The name of the control with the input focus, "" for none.
std::string focused_control();
// The text that the user sees in a text box (it differs from its Text property
// while an edit is under way).
std::string shown_text(QWidget* field);

// A key of a person's keyboard that makes no window-system request (no menu
// key, no Alt): letters, digits, editing and moving keys, Enter, Tab.
struct Key {
  int code;
  std::string_view text;
  std::string_view name;
};
Key random_key(Random& random, int esc_percent);

// Real input at a point of the window (window coordinates), through the
// window as a person's would come.
void click(QWidget* window, QPoint at);
void double_click(QWidget* window, QPoint at);
void move_to(QWidget* window, QPoint at);  // with the buttons held by press()
void press(QWidget* window, QPoint at, Qt::MouseButton button);
void release(QWidget* window, QPoint at, Qt::MouseButton button);
void key(QWidget* window, const Key& key);

}  // namespace soak
