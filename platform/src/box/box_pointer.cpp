#include "box/box_pointer.h"

namespace platform::detail {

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

}  // namespace platform::detail
