#pragma once

// Moving a frameless dialog by its background. Each dialog keeps its own
// WindowDrag in its working storage and forwards the form's MouseDown,
// MouseMove and MouseUp to it.
//
//   press left at (10, 10), move to (20, 15)  -> Left += 10, Top += 5, pointer 2
//   release                                    -> pointer 99 (the dialog's own)
//
// The press point is not updated while moving: the form follows the pointer, so
// the pointer keeps its place on the form and each move is measured from the
// press point in form coordinates. A press with another button stores the point
// but starts nothing; any release ends a drag in progress.

#include <cstdint>

#include "vismarc/dialog.h"
#include "vismarc/formrt/form.h"

namespace vismarc {

class WindowDrag {
 public:
  static constexpr std::int16_t kLeftButton = 1;
  static constexpr std::int64_t kDragPointer = 2;

  // Stores x, y for any button; the left button (bit 0) starts the drag.
  void mouse_down(const platform::EventArgs& args) {
    x0_ = args.x;
    y0_ = args.y;
    if ((args.button & kLeftButton) != 0) dragging_ = true;
  }

  // Only while dragging: shifts the form by the pointer's distance from the
  // press point (Top first, then Left) and shows the drag pointer.
  void mouse_move(const platform::Form& form, const platform::EventArgs& args) {
    if (!dragging_) return;
    const std::int64_t top = form.get(platform::form::top) + args.y - y0_;
    const std::int64_t left = form.get(platform::form::left) + args.x - x0_;
    form.set(platform::form::top, top);
    form.set(platform::form::left, left);
    form.set(platform::form::mouse_pointer, kDragPointer);
  }

  // Only while dragging: ends the drag and gives the form its own pointer back.
  void mouse_up(const platform::Form& form) {
    if (!dragging_) return;
    dragging_ = false;
    form.set(platform::form::mouse_pointer, kOwnPointer);
  }

 private:
  bool dragging_ = false;
  std::int32_t x0_ = 0;
  std::int32_t y0_ = 0;
};

}  // namespace vismarc
