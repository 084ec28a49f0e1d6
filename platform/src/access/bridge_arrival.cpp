#include "access/bridge_arrival.h"

#include <QApplication>
#include <QWidget>

#include "access/control_accessible.h"
#include "base/notify_accessibility.h"

namespace platform::detail {
namespace {

// The active window when it is a form's, shown: an application's own
// windows, around a dialog of ours, are the application's to tell.
QWidget* active_form_window() {
  QWidget* window = QApplication::activeWindow();
  const auto* form = dynamic_cast<const SeenWindow*>(window);
  return form != nullptr && form->seen() && window->isVisible() ? window : nullptr;
}

// What holds the focus in `window`: the box that has it on its canvas, else
// the focused widget itself.
QObject* focus_in(const QWidget* window) {
  QWidget* widget = QApplication::focusWidget();
  if (widget == nullptr || widget->window() != window) return nullptr;
  if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget)) {
    if (QAccessibleInterface* child = iface->focusChild()) {
      if (child->object() != nullptr) return child->object();
    }
  }
  return widget;
}

void retell(QWidget* window) {
  if (auto* iface =
          dynamic_cast<ControlAccessible*>(QAccessible::queryAccessibleInterface(window))) {
    iface->tell_activation();
  }
  if (QObject* focus = focus_in(window)) notify_accessibility(focus, QAccessible::Focus);
}

}  // namespace

BridgeArrival::BridgeArrival() {
  QAccessible::installActivationObserver(this);
}

BridgeArrival::~BridgeArrival() {
  QAccessible::removeActivationObserver(this);
}

// Qt says the bridge is active before it has made what sends its events: the
// news goes out from the event loop, if the window is still the active one
// then. A window activated after this call is told by Qt itself.
void BridgeArrival::accessibilityActiveChanged(bool active) {
  const bool arrived = active && !active_;
  active_ = active;
  if (!arrived) return;
  QWidget* window = active_form_window();
  if (window == nullptr) return;
  QMetaObject::invokeMethod(
      window,
      [window] {
        if (active_form_window() == window) retell(window);
      },
      Qt::QueuedConnection);
}

}  // namespace platform::detail
