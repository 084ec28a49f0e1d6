// What the pointer does to a Box: a click, a double click, entering and
// leaving, each a gesture the host turns into events.

#include <QEnterEvent>
#include <QMouseEvent>

#include "box_control.h"

namespace platform::detail {

void BoxControl::gesture(Gesture g) {
  switch (g) {
    case Gesture::click:
      emit clicked();
      break;
    case Gesture::double_click:
      emit double_clicked();
      break;
    case Gesture::enter:
      emit entered();
      break;
    case Gesture::leave:
      emit left();
      break;
  }
}

bool BoxPointer::release(Qt::MouseButton button, bool inside) noexcept {
  if (button != Qt::LeftButton) {
    return false;
  }
  const bool was_pressed = pressed_;
  pressed_ = false;
  if (!was_pressed || !inside) {
    return false;
  }
  click_pair_.clicked();
  return true;
}

bool BoxPointer::double_press(Qt::MouseButton button) noexcept {
  if (button != Qt::LeftButton) {
    return false;
  }
  if (!click_pair_.completes()) {
    pressed_ = true;  // a first press here: its release is a click
    return false;
  }
  // Whether or not Qt delivered a press before this, the release that follows
  // ends the double click and must not count as another click.
  pressed_ = false;
  return true;
}

void BoxControl::mousePressEvent(QMouseEvent* event) {
  pointer_.press(event->button());
  event->accept();
}

void BoxControl::mouseReleaseEvent(QMouseEvent* event) {
  if (pointer_.release(event->button(), rect().contains(event->position().toPoint()))) {
    gesture(Gesture::click);
  }
}

void BoxControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (pointer_.double_press(event->button())) {
    gesture(Gesture::double_click);
  }
}

void BoxControl::enterEvent(QEnterEvent* event) {
  gesture(Gesture::enter);
  QWidget::enterEvent(event);
}

void BoxControl::leaveEvent(QEvent* event) {
  gesture(Gesture::leave);
  QWidget::leaveEvent(event);
}

}  // namespace platform::detail
