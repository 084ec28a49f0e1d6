#pragma once

// What a kept window, hidden and shown again at once, hears from the window
// system of its last open after it is back. Its native window is watched only
// while there is something to watch for.

#include <QObject>

class QWidget;

namespace platform::detail {

class HandleWatch : public QObject {
 public:
  // `window`, a top-level widget, outlives the watch.
  explicit HandleWatch(QWidget* window) : window_(window) {}

  // The window is being hidden under the pointer, which has been told that it
  // left: the window system's own word of it, which may come after the window
  // is shown again, is not passed on.
  void ignore_late_leave();
  // The window has been asked to show and be activated: if Qt still takes it
  // for the focus window of its last open, or it is modal and its owner has
  // the focus, its widgets are activated when the window system shows it.
  void activate_when_exposed();
  // The native window goes (a new frame), and with it the leave it would hear.
  void forget_leave() noexcept { late_leave_ = false; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch();

  QWidget* window_;
  bool late_leave_ = false;
  bool activate_when_exposed_ = false;
};

}  // namespace platform::detail
