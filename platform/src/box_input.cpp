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

void BoxControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
  }
  event->accept();
}

void BoxControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const bool was_pressed = pressed_;
  pressed_ = false;
  if (was_pressed && rect().contains(event->position().toPoint())) {
    click_pair_.clicked();
    gesture(Gesture::click);
  }
  event->accept();
}

void BoxControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  event->accept();
  if (!click_pair_.completes()) {
    pressed_ = true;  // a first press here: its release is a click
    return;
  }
  // Whether or not Qt delivered a press before this, the release that follows
  // ends the double click and must not count as another click.
  pressed_ = false;
  gesture(Gesture::double_click);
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
