#pragma once

// What the runtime finds out before it lets Qt start: Qt ends the whole
// process when it cannot reach a display or load its platform plugin, and a
// library inside someone else's program must say so and return instead.

#include <string>

namespace platform::detail {

// Why no application could be made in this process now (no display, no
// platform plugin for it), as a sentence that says what to do; empty when one
// can (or may).
std::string application_start_problem();

// The program's own file name, for the application the runtime makes: its
// windows' class and what assistive technology calls it are named after the
// program ("Tornel"), not after the runtime.
std::string program_file();

}  // namespace platform::detail
