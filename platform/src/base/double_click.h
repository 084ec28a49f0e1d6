#pragma once

// Qt makes a double click of two presses close in time and place, wherever
// the first one landed. A control takes a double click as one only when the
// last click of the application was its own; otherwise the second press is a
// first press of its own. The first click may have hidden what lay under the
// pointer (a panel that closes): what it uncovered must not see a double click
// the user aimed at something else.

namespace platform::detail {

class ClickPair;

// Where the session keeps the control whose click was the application's last
// (the user-interface thread's alone, as every control is); nullptr when no
// session lives, as while a control outlives its session at exit.
const ClickPair** last_click_slot() noexcept;

class ClickPair {
 public:
  ClickPair() = default;
  ClickPair(const ClickPair&) = delete;
  ClickPair& operator=(const ClickPair&) = delete;
  ~ClickPair() { forget(); }

  // A left click (press and release inside) on the control.
  void clicked() noexcept {
    if (const ClickPair** last = last_click_slot()) *last = this;
  }
  // The control starts again as new: its last click pairs with nothing.
  void forget() noexcept {
    const ClickPair** last = last_click_slot();
    if (last != nullptr && *last == this) *last = nullptr;
  }
  // Whether a double click on the control ends a pair whose first click was its own.
  bool completes() noexcept {
    const ClickPair** last = last_click_slot();
    if (last == nullptr) return false;
    const bool ours = *last == this;
    *last = nullptr;
    return ours;
  }
};

}  // namespace platform::detail
