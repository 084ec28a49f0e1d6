#include "base/notify_accessibility.h"

#include <QWidget>
#include <utility>

#include "base/test_hooks.h"

namespace platform::detail {

AccessibilityObserver set_accessibility_observer(AccessibilityObserver o) {
  return std::exchange(test_hooks().accessibility_observer, std::move(o));
}

namespace {

// Whether assistive technology is to hear of `object` now (see below).
bool telling(QObject* object, QAccessible::Event event) {
  if (object == nullptr) return false;
  if (const AccessibilityObserver& observer = test_hooks().accessibility_observer) {
    observer(object, static_cast<int>(event));
  }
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
  return QAccessible::isActive();
}

}  // namespace

void notify_accessibility(QObject* object, QAccessible::Event event) {
  if (!telling(object, event)) return;
  QAccessibleEvent e(object, event);
  QAccessible::updateAccessibility(&e);
}

void notify_state_change(QObject* object, QAccessible::State changed) {
  if (!telling(object, QAccessible::StateChanged)) return;
  QAccessibleStateChangeEvent e(object, changed);
  QAccessible::updateAccessibility(&e);
}

}  // namespace platform::detail
