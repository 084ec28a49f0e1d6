#pragma once

// What assistive technology may do with a control: the actions a user could
// take on it now, run from the event loop through the same dispatch as the
// pointer's input, and what a screen reader calls them.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform::detail {

class ControlBase;

// Whether a user could act on the control now: seen, enabled, in a window
// that takes input.
bool reachable(const ControlBase& control);
// Its press (or toggle) where the program answers Click, the double click
// and "Elegir" where it answers DblClick; none while out of reach.
QStringList actions_of(const ControlBase& control);
// Runs `gesture` from the event loop if the control can still be reached
// then: assistive technology's call returns at once, and a dialog the
// program opens from it does not run inside that call.
void queue_gesture(ControlBase& control, std::function<void(ControlBase&)> gesture);
// Queues the action named, if the control offers it.
void act_on(ControlBase& control, const QString& action);
// What a screen reader says of our own actions, in the dialogs' language;
// empty for Qt's, which Qt names.
QString action_label(const QString& action);
QString action_help(const QString& action);

}  // namespace platform::detail
