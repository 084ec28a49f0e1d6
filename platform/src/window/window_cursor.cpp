#include "window/window_cursor.h"

#include <QWidget>
#include <utility>

namespace platform::detail {

void WindowCursor::want(QWidget& window, std::optional<QCursor> cursor) {
  if (window.isVisible()) {
    waiting_ = false;
    apply(window, cursor);
    return;
  }
  wanted_ = std::move(cursor);
  waiting_ = true;
}

void WindowCursor::show(QWidget& window) {
  if (!waiting_) return;
  waiting_ = false;
  apply(window, wanted_);
  wanted_.reset();
}

// A window that never had a cursor of its own has no WA_SetCursor; one that
// has is marked so even for the arrow. unsetCursor() leaves the mark on a
// window, which a new one would not have.
void WindowCursor::apply(QWidget& window, const std::optional<QCursor>& cursor) {
  const bool own = window.testAttribute(Qt::WA_SetCursor);
  if (!cursor) {
    if (!own) return;
    window.unsetCursor();
    window.setAttribute(Qt::WA_SetCursor, false);
    return;
  }
  if (own && window.cursor() == *cursor) return;
  window.setCursor(*cursor);
}

}  // namespace platform::detail
