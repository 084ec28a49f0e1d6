#pragma once

// Tab and Shift+Tab among the controls of a form when Boxes are among its
// stops: Qt's focus chain holds widgets only, so the form walks its controls
// in TabIndex order (the layout's order among equals), the stops being the
// widgets Qt would stop at and the Boxes whose TabStop is set, each only
// while a user can see and use it.

#include <vector>

class QWidget;

namespace platform::detail {

class WindowContext;
struct FormObject;

// Gives Qt's focus chain the TabIndex order (file order among equals) of
// `objects` (the window first, not in its own chain), when the layout gives
// any TabIndex; Qt's own order is the order of creation.
void order_tabs(const std::vector<FormObject>& objects);

// Moves the focus to the next (or previous) stop, from the control that holds
// it, round at the ends. False, moving nothing, when no Box is a stop now:
// Qt's own chain is then the same order. `window` is the form's window.
bool move_focus_by_tab(const WindowContext& form, const QWidget& window, bool next);

}  // namespace platform::detail
