#include "controls/sight.h"

#include <QWidget>
#include <algorithm>

#include "base/notify_accessibility.h"
#include "controls/box_cell.h"

namespace platform::detail {

QWidget* shown_by(const ControlBase& control) {
  if (QWidget* w = control.widget()) return w;
  if (auto* cell = qobject_cast<BoxCell*>(control.object())) return cell->canvas();
  return nullptr;
}

// A panel lies over a control when it is built after it (or after the
// widget that holds it), or, for a box, when it is any panel on the box's
// canvas, since boxes are drawn beneath a canvas's child widgets.
bool under_panel(const ControlBase& control) {
  const QWidget* at = control.widget();
  QPoint centre;  // in the coordinates of at's parent
  QWidget* parent = nullptr;
  bool above_only = true;
  if (at != nullptr) {
    if (at->isWindow()) return false;
    centre = at->geometry().center();
    parent = at->parentWidget();
  } else if (auto* cell = qobject_cast<BoxCell*>(control.object())) {
    centre = cell->place_on_canvas().center();
    parent = cell->canvas();
    above_only = false;
  }
  while (parent != nullptr) {
    const QObjectList& siblings = parent->children();
    auto it = siblings.begin();
    if (above_only) {
      it = std::find(siblings.begin(), siblings.end(), at);
      if (it != siblings.end()) ++it;
    }
    for (; it < siblings.end(); ++it) {
      if (!(*it)->isWidgetType()) continue;
      const auto* panel = static_cast<const QWidget*>(*it);
      const auto* covering = dynamic_cast<const ControlBase*>(panel);
      if (covering != nullptr && covering->covers() && panel->isVisible() && !panel->isWindow() &&
          panel->geometry().contains(centre)) {
        return true;
      }
    }
    if (parent->isWindow()) return false;
    centre = parent->mapToParent(centre);
    at = parent;
    parent = parent->parentWidget();
    above_only = true;
  }
  return false;
}

bool out_of_sight(const ControlBase& control) {
  const QWidget* shown = shown_by(control);
  if (shown == nullptr || !shown->isVisible()) return true;
  if (control.widget() == nullptr && control.view().hidden()) return true;
  return control.outside_window() || under_panel(control);
}

void tell_hidden_if_outside(const ControlBase& control) {
  QWidget* w = control.widget();
  if (w != nullptr && !w->isWindow() && w->isVisible() && control.outside_window()) {
    notify_accessibility(w, QAccessible::ObjectHide);
  }
}

}  // namespace platform::detail
