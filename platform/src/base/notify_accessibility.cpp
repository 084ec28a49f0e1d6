#include "base/notify_accessibility.h"

#include <QWidget>
#include <utility>

#include "base/test_hooks.h"

namespace platform::detail {

AccessibilityObserver set_accessibility_observer(AccessibilityObserver o) {
  return std::exchange(test_hooks().accessibility_observer, std::move(o));
}

bool set_assume_listening(bool on) {
  return std::exchange(test_hooks().assume_listening, on);
}

// Whether assistive technology is to hear of `object` now.
bool listened_to(QObject* object) {
  if (object == nullptr) return false;
  const bool assumed = test_hooks().assume_listening;
  // Once Qt has been asked, its bridge is there, and asking again costs less
  // than finding the object's window: with no one listening (most runs), a
  // month's paint asks this some fifty times.
  bool* asked = accessibility_asked_slot();
  if (!assumed && asked != nullptr && *asked && !QAccessible::isActive()) return false;
  // Before its window is first shown, no assistive technology knows the
  // object, and it reads what the object says when it finds it; asking Qt
  // whether anyone listens would start its bridge to the accessibility bus
  // before the first frame. A kept form written again while hidden was read
  // in an earlier open: it tells. With no one listening, Qt would still make
  // and keep an interface for every object it is told of: a month's paint
  // tells it of 90.
  QObject* o = object;
  while (o != nullptr && !o->isWidgetType()) o = o->parent();
  if (o == nullptr) return false;
  const QWidget* window = static_cast<QWidget*>(o)->window();
  const auto* form = dynamic_cast<const SeenWindow*>(window);
  if (form != nullptr ? !form->seen() : !window->isVisible()) return false;
  if (assumed) return true;
  if (asked != nullptr) *asked = true;
  return QAccessible::isActive();
}

namespace {

void observe(QObject* object, QAccessible::Event event) {
  if (const AccessibilityObserver& observer = test_hooks().accessibility_observer) {
    observer(object, static_cast<int>(event));
  }
}

}  // namespace

void notify_accessibility(QObject* object, QAccessible::Event event) {
  if (!listened_to(object)) return;
  observe(object, event);
  QAccessibleEvent e(object, event);
  QAccessible::updateAccessibility(&e);
}

void notify_state_change(QObject* object, QAccessible::State changed) {
  if (!listened_to(object)) return;
  observe(object, QAccessible::StateChanged);
  QAccessibleStateChangeEvent e(object, changed);
  QAccessible::updateAccessibility(&e);
}

}  // namespace platform::detail
