#include "window/open_focus.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace platform::detail {

void OpenFocus::note(QWidget* window) {
  QWidget* chosen = window->focusWidget();
  chosen_ = chosen != window ? chosen : nullptr;
}

// The window system's word that the window has the focus may come after the
// window is down again (it was closed as soon as it showed): Qt then takes
// the hidden window for the active one. Left so, the activation of this show
// would be no news to Qt, which hands out the focus only on news: no control
// would get it.
void OpenFocus::drop_stale_activation(QWidget* window) {
  if (window->isVisible() || QApplication::activeWindow() != window) return;
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(nullptr);
  QT_WARNING_POP
}

void OpenFocus::window_event(QWidget* window, const QEvent* event) {
  if (chosen_ == nullptr) return;
  if (event->type() == QEvent::WindowActivate) {
    // Qt hands out the focus after this event, in the same activation.
    QMetaObject::invokeMethod(
        window, [this] { chosen_ = nullptr; }, Qt::QueuedConnection);
  } else if (event->type() == QEvent::FocusIn &&
             static_cast<const QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
    focus_chosen(window);
  }
}

// Qt gives an activated window's focus to the control it last noted for it;
// where it has none (the window system was quicker than the note), it focuses
// the window itself, and the dialog would open without the focus on the
// control its program chose. Only the activation that follows the show is
// corrected: later the window may take the focus on purpose.
void OpenFocus::focus_chosen(QWidget* window) {
  QWidget* chosen = chosen_;
  chosen_ = nullptr;
  if (chosen == nullptr || chosen->window() != window || !chosen->isVisible() ||
      !chosen->isEnabled()) {
    return;
  }
  chosen->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace platform::detail
