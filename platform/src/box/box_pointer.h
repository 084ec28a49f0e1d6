#pragma once

#include <Qt>

#include "base/double_click.h"

namespace platform::detail {

// What a press, a release and a double click of the pointer make of a Box.
class BoxPointer {
 public:
  void press(Qt::MouseButton button) noexcept {
    if (button == Qt::LeftButton) pressed_ = true;
  }
  // Whether the release of `button`, `inside` the box or not, clicks it.
  bool release(Qt::MouseButton button, bool inside) noexcept;
  // Whether the second press of a double click is one for this box: its first
  // click was this box's own. Otherwise it is a first press of its own.
  bool double_press(Qt::MouseButton button) noexcept;
  // No press pending and no click to pair with, as for a new box.
  void reset() noexcept {
    pressed_ = false;
    click_pair_.forget();
  }

 private:
  // Set by a left press; a release clicks only when it is still set.
  bool pressed_ = false;
  ClickPair click_pair_;
};

}  // namespace platform::detail
