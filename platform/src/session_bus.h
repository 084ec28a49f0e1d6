#pragma once

// Qt's accessibility bridge connects to the session bus the first time a
// window tells assistive technology anything, and stops the main thread
// until it is connected: a round trip on a desktop, a whole helper process
// (the bus's autolaunch, about 25 ms) where no session bus was started.
// Begun on a thread of its own as the application starts, that wait passes
// while the first form is read and built; the bridge then finds the
// connection made, or waits only for what is left of it.

namespace platform::detail {

// Once the application is made; only on platforms that speak to assistive
// technology over the bus. Returns at once.
void begin_session_bus();

// Before the application goes; returns at once when nothing was begun.
void await_session_bus();

}  // namespace platform::detail
