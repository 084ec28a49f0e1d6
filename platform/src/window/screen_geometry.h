#pragma once

// Which screen a form's window lies on or opens on, and the arithmetic of its
// size and place within a screen's available area.

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWindow;

namespace platform::detail {

// The screen nearest to `at`, by the distance from it to each screen's area;
// nullptr when there is no screen.
QScreen* nearest_screen(QPoint at);

// The screen most of `window` lies on, or the nearest to it when it lies on
// none: Qt keeps a window on its last screen when its centre leaves them all.
QScreen* screen_of(const QWindow* window);

// The screen a window opens on: `owner_screen` when it has an owner; else the
// one under `asked` (its top-left corner) when a place was asked for, or the
// nearest to it when none is; the primary one when no place was asked for.
QScreen* screen_for(QScreen* owner_screen, bool placed, QPoint asked);

// The size a window shows in `room`, the available area of its screen: each
// side as written, the designed one where the written is zero or less, and
// none larger than the room (at least 1).
QSize shown_size_in(QSize room, QSize written, QSize designed);

// The top-left corner of a window of `size` in the centre of `area`.
QPoint centred_in(QRect area, QSize size);

// The top-left corner nearest to `wanted`'s that keeps it wholly inside
// `area`, which it must fit.
QPoint kept_inside(QRect area, QRect wanted);

}  // namespace platform::detail
