/*
 * Finds the XPM image whose size, read from the resource's name, lies nearest to what the screen's
 * scale asks for, and turns it into a QCursor with its hot spot. The result goes into a static
 * cache keyed by table address, name and size. A name not found or an image that does not load
 * gives nullopt and is not cached, so the next call tries again.
 */
#include "cursors.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <cmath>
#include <limits>

namespace platform::detail {

namespace {

struct Key {
  const ResourceTable* table;
  QString name;
  int size;
  bool operator==(const Key& o) const {
    return table == o.table && name == o.name && size == o.size;
  }
};
size_t qHash(const Key& k, size_t seed = 0) {
  return ::qHash(k.name, seed) ^ ::qHash(k.size, seed) ^ ::qHash(quintptr(k.table), seed);
}

QHash<Key, QCursor>& cache() {
  static QHash<Key, QCursor> c;
  return c;
}

// The hot spot from the XPM values line "w h colours chars [x y]".
QPoint hot_spot(const QByteArray& xpm) {
  const qsizetype open = xpm.indexOf('{');
  if (open < 0) return {};
  const qsizetype q1 = xpm.indexOf('"', open);
  const qsizetype q2 = q1 < 0 ? -1 : xpm.indexOf('"', q1 + 1);
  if (q2 < 0) return {};
  const QList<QByteArray> values = xpm.mid(q1 + 1, q2 - q1 - 1).simplified().split(' ');
  // The two hot spot fields are optional in this line; without them the hot spot is the top left
  // corner.
  if (values.size() < 6) return {};
  return {values[4].toInt(), values[5].toInt()};
}

}  // namespace

std::optional<QCursor> module_cursor(const ResourceTable* resources, const QString& name,
                                     qreal dpr) {
  if (resources == nullptr || name.isEmpty()) return std::nullopt;
  const QString wanted = name.toUpper() + QLatin1Char('@');
  const Resource* best = nullptr;
  int best_size = 0;
  const double target = 32.0 * (dpr > 0 ? dpr : 1.0);
  double best_distance = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < resources->count; ++i) {
    const Resource& r = resources->items[i];
    const QString rname = QString::fromUtf8(r.name).toUpper();
    if (!rname.startsWith(wanted)) continue;
    bool ok = false;
    const int size = rname.mid(wanted.size()).toInt(&ok);
    if (!ok || size <= 0) continue;
    const double distance = std::abs(size - target);
    // Strictly nearer, so a tie goes to the image listed first: at scale 1.25 the target is 40,
    // and sizes 32 and 48 both lie 8 away.
    if (distance < best_distance) {
      best_distance = distance;
      best = &r;
      best_size = size;
    }
  }
  if (best == nullptr) return std::nullopt;
  const Key key{resources, wanted, best_size};
  auto it = cache().find(key);
  if (it != cache().end()) return *it;
  const QByteArray data(reinterpret_cast<const char*>(best->data),
                        static_cast<qsizetype>(best->size));
  QPixmap pixmap;
  if (!pixmap.loadFromData(data, "XPM")) return std::nullopt;
  QPoint hot = hot_spot(data);
  // Shown at 32 form units: a larger image stands for a denser screen.
  const qreal ratio = dpr > 1.0 ? best_size / 32.0 : 1.0;
  pixmap.setDevicePixelRatio(ratio);
  // The header counts the hot spot in image pixels, the cursor in scaled ones: with size 48 at
  // scale 1.5 the ratio is 1.5, and 24 becomes 16.
  hot = QPoint(int(hot.x() / ratio), int(hot.y() / ratio));
  QCursor cursor(pixmap, hot.x(), hot.y());
  cache().insert(key, cursor);
  return cursor;
}

void clear_cursor_cache() {
  cache().clear();
}

}  // namespace platform::detail
