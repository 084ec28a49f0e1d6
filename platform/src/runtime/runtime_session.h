#pragma once

// The session's application, for the parts of the runtime that run forms.

#include "base/result.h"
#include "vismarc/formrt/form.h"

namespace platform::detail {

// Makes sure the session has an application that can show widgets on this
// thread: the caller's, or one the runtime makes when the process has none.
// Else why not (no display, no platform plugin, an application that cannot
// show widgets, another thread), with RunForm's code 5.
Status ensure_application();

// The loads form libraries count from their attach to their detach. Not a
// member of RuntimeState: a library detaches at the end of the process after
// the static objects have gone, and the count must still be there then; it is

// Ends the session if the last load went while forms were still open and
// they have all closed now.
void end_session_if_unused();

}  // namespace platform::detail
