#pragma once

#include <optional>

namespace platform::detail {

// Whether the application runs on the offscreen platform (the tests), which
// cannot raise windows or grab the pointer.
bool offscreen();
// What offscreen() found out for the session's application.
std::optional<bool>& session_platform_offscreen();

}  // namespace platform::detail
