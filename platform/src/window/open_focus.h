#pragma once

// The focus a form's window opens with: the control its program chose before
// the show, however the window system's activation of the window comes.

#include <QPointer>

class QEvent;
class QWidget;

namespace platform::detail {

class OpenFocus {
 public:
  // Just before `window` shows: notes the control the program gave the focus to.
  void note(QWidget* window);
  // `window` is about to show: Qt must not take it for active already.
  void drop_stale_activation(QWidget* window);
  // Each event of `window`, before the window handles it.
  void window_event(QWidget* window, const QEvent* event);

 private:
  void focus_chosen(QWidget* window);

  QPointer<QWidget> chosen_;  // noted by note()
};

}  // namespace platform::detail
