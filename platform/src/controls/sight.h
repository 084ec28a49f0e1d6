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

}  // namespace platform::detail
