#pragma once

// A press on a form's background, its client area and the empty area of its
// panels rather than a control, is the form's own: the form hears MouseDown,
// MouseMove and MouseUp, and keeps the pointer while a button is held, also
// as the window moves (a drag of a frameless window by its background).

#include <QPoint>
#include <Qt>

class QWidget;

namespace platform::detail {

class BackgroundPress {
 public:
  // `window`, the form's window, outlives the press.
  explicit BackgroundPress(QWidget* window) : window_(window) {}

  // A button went down at `at`: whether that is on the background, which
  // then holds the pointer.
  bool press(QPoint at);
  // Whether a move to `at` with `buttons` held is the form's: the drag of its
  // press, or the pointer over its background with no button.
  bool moves(QPoint at, Qt::MouseButtons buttons) const;
  // Whether a release, `buttons` still held after it, is the form's: one of
  // its press. The last button lets the pointer go.
  bool release(Qt::MouseButtons buttons);
  // A press of the background is held (a button is down since).
  bool held() const noexcept { return held_; }
  void reset() noexcept { held_ = false; }

 private:
  bool background_at(QPoint at) const;

  QWidget* window_;
  bool held_ = false;
};

}  // namespace platform::detail
