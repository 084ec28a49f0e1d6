#pragma once

// The thin grey border of a window of WindowFrame 4: four strips along its
// edges, above its controls, that let the pointer through. A window has them
// only once it was shown with that frame; a kept window keeps them aside for
// its next open.

#include <QSize>
#include <array>

class QWidget;

namespace platform::detail {

class FrameBorder {
 public:
  FrameBorder() = default;
  FrameBorder(const FrameBorder&) = delete;
  FrameBorder& operator=(const FrameBorder&) = delete;

  // Shows the strips on `window`, making them the first time, or hides them.
  // Shown, they are claimed: no longer spare.
  void show_on(QWidget* window, bool shown);
  // Lays the strips along the edges of a window of `size`, above its children.
  void place(QSize size);
  // The window is kept for its program's next open: the strips it has wait
  // for that open's frame.
  void keep_spare() noexcept { spare_ = strips_[0] != nullptr; }
  // A dialog's program writes its frame at every open: the strips of the last
  // open serve it, and a frame of another kind has them go as a new window
  // would never have made them.
  void drop_spare();

 private:
  std::array<QWidget*, 4> strips_{};  // children of the window, which owns them
  bool spare_ = false;                // kept from the last open, not claimed yet
};

}  // namespace platform::detail
