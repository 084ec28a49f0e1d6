/*
 * Presents a control that has no widget by borrowing from the widget that draws it. The canvas,
 * found through the object's ancestors, supplies the parent interface, the window and the screen
 * origin, while the control and its view supply position and state.
 */
#include "access/windowless_accessible.h"

#include <QWidget>

#include "controls/sight.h"

namespace platform::detail {

QWidget* WindowlessAccessible::canvas() const {
  // The object can be gone while the interface is still held; canvas() is then null, which its
  // callers here must allow for.
  QObject* o = object() != nullptr ? object()->parent() : nullptr;
  while (o != nullptr && !o->isWidgetType()) o = o->parent();
  return static_cast<QWidget*>(o);
}

QAccessibleInterface* WindowlessAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(canvas());
}

QWindow* WindowlessAccessible::window() const {
  QAccessibleInterface* p = parent();
  return p != nullptr ? p->window() : nullptr;
}

// The view gives window coordinates, and Qt expects screen ones: a box at (10, 20) in a window
// whose origin is at (100, 100) reports (110, 120).
QRect WindowlessAccessible::rect() const {
  const QRect in_window = control_.view().rect_in_window().value_or(QRect());
  const QWidget* window = canvas() != nullptr ? canvas()->window() : nullptr;
  if (window == nullptr) return {};
  return {window->mapToGlobal(in_window.topLeft()), in_window.size()};
}

QAccessible::State WindowlessAccessible::state() const {
  QAccessible::State s;
  const QWidget* on = canvas();
  if (control_.view().hidden() || on == nullptr || !on->isVisible()) s.invisible = true;
  if (!control_.enabled() || on == nullptr || !on->isEnabled()) s.disabled = true;
  if (control_.outside_window() || under_panel(control_)) s.offscreen = true;
  if (control_.view().under_pointer()) s.hotTracked = true;
  // A program's SetFocus reaches a box that Tab passes by.
  if (control_.view().holds_focus()) s.focusable = s.focused = true;
  if (control_.tab_stop_now()) s.focusable = true;
  add_own_state(s);
  return s;
}

void* WindowlessAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast must name the action base, because its address inside the object can differ from
  // `this` and void* loses the type.
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

}  // namespace platform::detail
