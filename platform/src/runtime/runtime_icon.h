#pragma once

#include <QIcon>

namespace platform::detail {

// The runtime's own icon for windows of a program that set none: a calendar
// leaf, drawn rather than stored, so that no file goes with the library.
QIcon calendar_icon();

}  // namespace platform::detail
