#pragma once

// The cursor a form's window shows. Every change of it that Qt hears is a
// request to the window system, sent at once, and the window system keeps
// what it was given with the window, also while the window is hidden: a
// kept window still shows its last open's cursor. So a cursor asked for
// while the window is hidden waits for its show, and Qt hears of a cursor
// only when it is another than the one the window has.

#include <QCursor>
#include <optional>

class QWidget;

namespace platform::detail {

class WindowCursor {
 public:
  // `cursor` for `window` (nothing: the default), at once while the window
  // is visible, else when it shows.
  void want(QWidget& window, std::optional<QCursor> cursor);
  // Just before `window` shows: gives it the cursor that waited for it.
  void show(QWidget& window);

 private:
  static void apply(QWidget& window, const std::optional<QCursor>& cursor);

  std::optional<QCursor> wanted_;
  bool waiting_ = false;
};

}  // namespace platform::detail
