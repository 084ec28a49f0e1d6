#include "window/handle_watch.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace platform::detail {

void HandleWatch::ignore_late_leave() {
  late_leave_ = true;
  watch();
}

void HandleWatch::activate_when_exposed() {
  activate_when_exposed_ = true;
  watch();
}

void HandleWatch::watch() {
  if (QWindow* handle = window_->windowHandle()) handle->installEventFilter(this);
}

bool HandleWatch::eventFilter(QObject* watched, QEvent* event) {
  QWindow* handle = window_->windowHandle();
  if (handle == nullptr || watched != handle) return false;
  bool swallow = false;
  switch (event->type()) {
    case QEvent::Expose:
      // Qt may still take the window for its focus window: the window
      // system's word that it has the focus again is then no news to Qt,
      // which would activate nothing. Or the window system shows a modal
      // window before it hands it the focus, which its owner keeps until
      // then: its controls would not have it once the window is up.
      if (activate_when_exposed_ && handle->isExposed()) {
        activate_when_exposed_ = false;
        QWindow* focus = QGuiApplication::focusWindow();
        const bool owner_holds_it =
            focus != nullptr && focus == handle->transientParent() && window_->isModal();
        if ((focus == handle || owner_holds_it) && QApplication::activeWindow() != window_) {
          QT_WARNING_PUSH
          QT_WARNING_DISABLE_DEPRECATED
          QApplication::setActiveWindow(window_);
          QT_WARNING_POP
        }
      }
      break;
    case QEvent::Leave:
      // The leave of the last open: Qt would take it, with the pointer's entry
      // into the window shown again when both come in one batch, for a move
      // within the window, and the entry would be lost.
      swallow = late_leave_;
      late_leave_ = false;
      break;
    case QEvent::Enter:
      late_leave_ = false;  // once the pointer has entered, a leave is news
      break;
    default:
      break;
  }
  if (!late_leave_ && !activate_when_exposed_) handle->removeEventFilter(this);
  return swallow;
}

}  // namespace platform::detail
