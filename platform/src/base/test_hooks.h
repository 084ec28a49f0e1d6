#pragma once

// What the test driver (tests/support) and the benchmarks reach inside the
// runtime: a hook when a form's window has been shown, the form behind a
// window, and raising an event as real input would. Not for form programs.

#include <functional>
#include <string>
#include <string_view>

#include "base/internal_api.h"
#include "vismarc/formrt/form.h"

class QObject;
class QWidget;

namespace platform::detail {

// Called (queued, inside the form's own event loop) once the window of a form
// is on screen after FormOpen. Returns the previous hook.
using FormShownHook = std::function<void(QWidget* window)>;
FORMRT_INTERNAL FormShownHook set_form_shown_hook(FormShownHook hook);
void notify_form_shown(QWidget* window);

// Whether `window` is the window of a form that has not ended (safe on any pointer).
FORMRT_INTERNAL bool form_open(const QWidget* window);
// Ends the form of `window` as EndForm does.
FORMRT_INTERNAL void end_form_of(QWidget* window);
// The program of the form of `window`, or "".
FORMRT_INTERNAL std::string program_of(const QWidget* window);
// Raises `event` of the control named `control` ("" or "<form>" for the form)
// into the program's entry, as the runtime does for real input; false when
// there is no such form or control.
FORMRT_INTERNAL bool raise_event(QWidget* window, std::string_view control, Event event,
                                 EventArgs& args);

// Whether a form that closed is kept, hidden, for the next open of its program
// (on unless told): tests compare such a form with one built anew. Off also
// drops the forms kept. Returns the previous setting.
FORMRT_INTERNAL bool set_form_reuse(bool on);

// Called for every change the runtime tells assistive technology of, which it
// does only while one listens (Qt's accessibility is active, which it never is
// offscreen, or a test says so below). Returns the previous observer.
using AccessibilityObserver = std::function<void(QObject* object, int qt_event)>;
FORMRT_INTERNAL AccessibilityObserver set_accessibility_observer(AccessibilityObserver observer);
// Makes the runtime act as though assistive technology listened (or not, as
// Qt says): what it would tell reaches the observer. Returns the previous.
FORMRT_INTERNAL bool set_assume_listening(bool on);

// What the functions above set, kept for the life of the process: a switch set
// before the first form holds for every session after it.
struct TestHooks {
  FormShownHook form_shown;
  bool form_reuse = true;
  AccessibilityObserver accessibility_observer;
  bool assume_listening = false;
};
TestHooks& test_hooks();

}  // namespace platform::detail
