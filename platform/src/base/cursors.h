#pragma once

// Cursors from a module's resources: "Cursor1" picks "CURSOR1@32" or
// "CURSOR1@48" (case-insensitively), the size closest to 32 at the screen's
// scale; XPM images whose header carries the hot spot.

#include <QCursor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>

#include "base/internal_api.h"
#include "vismarc/formrt/resources.h"

namespace platform::detail {

struct XpmImage {
  QImage image;
  QPoint hot_spot;  // from the values line "w h colours chars [x y]", else 0,0
};

// The image of an XPM file's text; nothing when the text is not one or lacks
// some of the colour or pixel lines its values line announces.
FORMRT_INTERNAL std::optional<XpmImage> read_xpm(const QByteArray& text);

FORMRT_INTERNAL std::optional<QCursor> module_cursor(const ResourceTable* resources,
                                                     const QString& name, qreal device_pixel_ratio);

// The cursors made so far, by module, name and size: a session's, since a
// cursor holds the application's pixmaps.
struct CursorKey {
  const ResourceTable* table;
  QString name;
  int size;
  bool operator==(const CursorKey& o) const {
    return table == o.table && name == o.name && size == o.size;
  }
};
size_t qHash(const CursorKey& k, size_t seed = 0);
using CursorCache = QHash<CursorKey, QCursor>;
CursorCache& cursor_cache();

}  // namespace platform::detail
