#pragma once

// The pointer a form's window shows for its MousePointer, and what Qt
// remembers of it for a window that is kept.

#include <QCursor>
#include <QString>
#include <optional>

class QWidget;

namespace platform::detail {

class WindowContext;

// The pointer of `mouse_pointer` for `window`: 1 the arrow, 2, 5 and 15 the
// four-way arrow, 3 the text cursor, 11 the hourglass, 99 the cursor named
// `pointer_name` in the resources of `form`'s module; nothing (the default)
// for 0 and any other code, and for a name the module lacks, which is
// reported to the program's running call. `form` may be nullptr (a form that
// has ended).
std::optional<QCursor> pointer_for(const QWidget& window, int mouse_pointer,
                                   const QString& pointer_name, const WindowContext* form);

// Qt remembers the control the pointer last entered; a window that goes
// takes that with it, a window kept must let go of it: the control hears
// that the pointer left, and the next open hears it enter again. The window
// counts when it `had_pointer` (the boxes it draws had the pointer's events,
// entered or not). Whether any had it: the window then has a late leave to
// ignore.
bool let_go_of_pointer(QWidget& window, bool had_pointer);

}  // namespace platform::detail
