#pragma once

// The Visible writes a form holds back while its handlers run. A Visible
// written by a handler reaches its widget when the outermost handler returns,
// or sooner when anything could tell the difference: so a panel hidden while
// its boxes are rewritten and shown again skips Qt's hide and show of all its
// children.
//
// Every write lands through flush(), which the runtime calls at the end of
// dispatch and before every call that acts on the window (see
// FormInstance::window_in_sync): a focus move, a repaint, an activation,
// another form's loop, a change of Enabled or of the form's own Visible.

#include <vector>

class QWidget;

namespace platform::detail {

class ControlBase;

class HeldVisibility {
 public:
  // Whether `control`'s Visible, just written, is held back; false when it
  // must reach its widget now (after the ones held, in order). Not held back:
  // outside a handler, a window, a widget under the pointer or holding the
  // focus (hiding them sends leave and focus events at once).
  bool hold(ControlBase& control, bool in_handler);
  // Gives the widgets the Visible last written, in the order of the writes.
  void flush();

 private:
  std::vector<ControlBase*> pending_;
};

}  // namespace platform::detail
