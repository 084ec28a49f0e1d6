#pragma once

// The flags of a form's window for its WindowFrame.

#include <Qt>

namespace platform::detail {

// 0 and 4 frameless, 2 sizable, anything else fixed single (a title bar and a
// close button); of type dialog when `owned`, the only type written as
// transient for its owner (X's WM_TRANSIENT_FOR), which the window manager
// keeps above it.
Qt::WindowFlags frame_flags(int window_frame, bool owned) noexcept;

}  // namespace platform::detail
