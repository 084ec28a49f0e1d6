#include "access/reach.h"

#include <QApplication>
#include <QWidget>
#include <utility>

#include "controls/control_base.h"
#include "controls/sight.h"

namespace platform::detail {
namespace {

// The second action of a control whose program answers DblClick (a day box:
// the way to pick a day without a mouse).
QString double_click_action() {
  return QStringLiteral("doubleClick");
}

// The double click in one step, named in the dialogs' language: no screen
// reader offers a double click that can be relied on.
QString pick_action() {
  return QStringLiteral("Elegir");
}

// A window under a modal dialog takes no input from the user, so none from
// assistive technology either.
bool blocked_by_modal(const QWidget* window) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
    if (w == modal) return false;
  }
  return true;
}

}  // namespace

bool reachable(const ControlBase& control) {
  const QWidget* shown = shown_by(control);
  if (shown == nullptr || !control.enabled() || !shown->isEnabled()) return false;
  return !out_of_sight(control) && !blocked_by_modal(shown->window());
}

QStringList actions_of(const ControlBase& control) {
  QStringList names;
  if (!reachable(control) || control.accessible_role() == QAccessible::RowHeader) return names;
  if (control.toggles()) {
    names << QAccessibleActionInterface::toggleAction();
  } else if (control.handled(Event::Click)) {
    names << QAccessibleActionInterface::pressAction();
  }
  if (control.handled(Event::DblClick)) {
    names << double_click_action();
    if (control.offers_pick()) names << pick_action();
  }
  return names;
}

// Dropped if the control goes first.
void queue_gesture(ControlBase& control, std::function<void(ControlBase&)> gesture) {
  ControlBase* target = &control;
  QMetaObject::invokeMethod(
      control.object(),
      [target, gesture = std::move(gesture)] {
        if (reachable(*target)) gesture(*target);
      },
      Qt::QueuedConnection);
}

void act_on(ControlBase& control, const QString& action) {
  if (!actions_of(control).contains(action)) return;
  // A press, or a check box's toggle.
  const Event event =
      action == double_click_action() || action == pick_action() ? Event::DblClick : Event::Click;
  queue_gesture(control, [event, action](ControlBase& c) {
    if (actions_of(c).contains(action)) c.act(event);
  });
}

QString action_label(const QString& action) {
  if (action == pick_action()) return pick_action();
  return action == double_click_action() ? QStringLiteral("Doble clic") : QString();
}

QString action_help(const QString& action) {
  if (action == pick_action()) return QStringLiteral("Elige y cierra el di\u00e1logo");
  return action == double_click_action() ? QStringLiteral("Elige con un doble clic") : QString();
}

}  // namespace platform::detail
