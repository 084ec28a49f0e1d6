#pragma once

// Cursors from a module's resources: "Cursor1" picks "CURSOR1@32" or
// "CURSOR1@48" (case-insensitively), the size closest to 32 at the screen's
// scale; XPM images whose header carries the hot spot.

#include <QCursor>
#include <QString>
#include <optional>

#include "platform/resources.h"

namespace platform::detail {

std::optional<QCursor> module_cursor(const ResourceTable* resources, const QString& name,
                                     qreal device_pixel_ratio);
// Drops the cursors made so far (before the application goes away).
void clear_cursor_cache();

}  // namespace platform::detail
