#pragma once

// Whether a user can see a control where it lies: shown, inside its window
// and not under a panel shown over it. Assistive technology is told and
// offered only what a user sees.

class QWidget;

namespace platform::detail {

class ControlBase;

// The widget that shows a control: its own, or for a box the canvas that
// draws it.
QWidget* shown_by(const ControlBase& control);
// Whether a shown panel lies over the middle of the control.
bool under_panel(const ControlBase& control);
// What the user cannot see: hidden, outside its window or under a panel.
bool out_of_sight(const ControlBase& control);
// Qt tells assistive technology of every widget shown with its window, those
// that lie beyond the window's edges too, and a screen reader keeps what it
// was told: it would read them as on the screen (a dialog's labels are read
// as it opens). Tells it again, of such a widget, that it is hidden.
void tell_hidden_if_outside(const ControlBase& control);

}  // namespace platform::detail
