#pragma once

// When a form raises FormActivate: when a modal form run from one of its
// handlers has closed (once that handler has returned), and when the window
// system activates its window again after it was inactive; never at its first
// display, nor for the activation that follows the close of its modal form
// (already raised for that close), nor while a form it runs is open.

namespace platform::detail {

class Activation {
 public:
  // The window system activated the window: whether FormActivate is due.
  bool activated(bool shown);
  void deactivated() noexcept { inactive_ = true; }
  // A modal form run from a handler opens / has closed. `window_active`: the
  // form's window already has the activation back.
  void child_opened() noexcept { ++children_open_; }
  void child_closed(bool window_active);

 private:
  bool activated_once_ = false;
  bool inactive_ = false;
  bool absorb_ = false;
  int children_open_ = 0;
};

}  // namespace platform::detail
