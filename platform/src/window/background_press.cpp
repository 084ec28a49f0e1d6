/*
 * Decides which mouse events belong to a window's background, walking up from the child under the
 * pointer, and holds the mouse from an accepted press until no button is down.
 */
#include "window/background_press.h"

#include <QWidget>

#include "base/platform_offscreen.h"
#include "controls/control_base.h"
#include "controls/panel_control.h"

namespace platform::detail {

bool BackgroundPress::press(QPoint at) {
  if (!background_at(at)) return false;
  held_ = true;
  if (!offscreen()) window_->grabMouse();
  return true;
}

bool BackgroundPress::moves(QPoint at, Qt::MouseButtons buttons) const {
  if (held_ && buttons != Qt::NoButton) return true;
  return buttons == Qt::NoButton && background_at(at);
}

bool BackgroundPress::release(Qt::MouseButtons buttons) {
  if (!held_) return false;
  if (buttons == Qt::NoButton) {
    held_ = false;
    // The grab may be absent or another widget's, so only this window's own is released.
    if (QWidget::mouseGrabber() == window_) window_->releaseMouse();
  }
  return true;
}

bool BackgroundPress::background_at(QPoint at) const {
  for (QWidget* w = window_->childAt(at); w != nullptr && w != window_; w = w->parentWidget()) {
    // A panel is a control too but counts as background; plain widgets are passed over toward
    // their parents.
    if (qobject_cast<const PanelControl*>(w) == nullptr &&
        dynamic_cast<ControlBase*>(w) != nullptr) {
      return false;
    }
  }
  return true;
}

}  // namespace platform::detail
