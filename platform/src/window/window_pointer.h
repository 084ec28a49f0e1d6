#pragma once

// The pointer a form's window shows for its MousePointer.

#include <QString>

class QWidget;

namespace platform::detail {

class WindowContext;

// Shows on `window` the pointer of `mouse_pointer`: 1 the arrow, 2, 5 and 15
// the four-way arrow, 3 the text cursor, 11 the hourglass, 99 the cursor
// named `pointer_name` in the resources of `form`'s module; the default for
// 0 and any other code, and for a name the module lacks, which is reported to
// the program's running call. `form` may be nullptr (a form that has ended).
void show_pointer(QWidget& window, int mouse_pointer, const QString& pointer_name,
                  const WindowContext* form);

}  // namespace platform::detail
