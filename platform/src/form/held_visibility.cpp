#include "form/held_visibility.h"

#include "controls/control_base.h"

namespace platform::detail {

bool HeldVisibility::hold(ControlBase& control, bool in_handler) {
  if (control.visibility_pending()) return true;
  const ControlView& view = control.view();
  const bool held = in_handler && !view.is_window() && !view.under_pointer() && !view.holds_focus();
  if (!held) {
    flush();
    return false;
  }
  control.set_visibility_pending();
  pending_.push_back(&control);
  return true;
}

void HeldVisibility::flush() {
  if (pending_.empty()) return;
  // Applying one may run code that writes another (a hide moves the focus).
  std::vector<ControlBase*> pending;
  pending.swap(pending_);
  for (ControlBase* control : pending) control->apply_visible();
}

}  // namespace platform::detail
