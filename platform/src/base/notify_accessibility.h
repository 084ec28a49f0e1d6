#pragma once

// How the runtime's objects tell assistive technology that they changed:
// below every control, which tells, and the factory, which answers.

#include <QAccessible>

class QObject;

namespace platform::detail {

// A window that knows whether the user has seen it yet (a form's window): an
// object in a window never seen tells no one.
class SeenWindow {
 public:
  virtual bool seen() const noexcept = 0;

 protected:
  SeenWindow() = default;
  ~SeenWindow() = default;
  SeenWindow(const SeenWindow&) = default;
  SeenWindow& operator=(const SeenWindow&) = default;
};

// Whether assistive technology listens for changes of `object` (see the .cpp).
bool listened_to(QObject* object);
// The session's note that Qt was asked whether assistive technology is
// active (which starts its bridge the first time); nullptr with no session.
bool* accessibility_asked_slot() noexcept;
// Tells assistive technology that `object` changed, when anyone listens.
void notify_accessibility(QObject* object, QAccessible::Event event);
// Tells it that these of its states changed.
void notify_state_change(QObject* object, QAccessible::State changed);

}  // namespace platform::detail
