#include "base/cursors.h"

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

namespace platform::detail {

namespace {

// The quoted strings of an XPM text after its opening brace, in order;
// comments, which may hold quotes, are skipped.
QList<QByteArray> xpm_strings(const QByteArray& text) {
  QList<QByteArray> strings;
  qsizetype i = text.indexOf('{');
  if (i < 0) return strings;
  for (++i; i < text.size(); ++i) {
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.indexOf("*/", i + 2);
      if (i < 0) break;
      ++i;
    } else if (text[i] == '"') {
      const qsizetype end = text.indexOf('"', i + 1);
      if (end < 0) break;
      strings.push_back(text.mid(i + 1, end - i - 1));
      i = end;
    }
  }
  return strings;
}

}  // namespace

size_t qHash(const CursorKey& k, size_t seed) {
  return ::qHash(k.name, seed) ^ ::qHash(k.size, seed) ^ ::qHash(quintptr(k.table), seed);
}

// Read here rather than by QPixmap::loadFromData: QImageReader loads every
// image format plugin installed (JPEG, GIF, ...) before it settles on the XPM
// reader Qt has built in, which cost a form with a cursor some 200 KB.
std::optional<XpmImage> read_xpm(const QByteArray& text) {
  const QList<QByteArray> strings = xpm_strings(text);
  if (strings.isEmpty()) return std::nullopt;
  const QList<QByteArray> values = strings[0].simplified().split(' ');
  if (values.size() < 4) return std::nullopt;
  int v[4];
  for (int k = 0; k < 4; ++k) {
    bool ok = false;
    v[k] = values[k].toInt(&ok);
    if (!ok || v[k] <= 0) return std::nullopt;
  }
  // Qt's reader takes the lines as given: each announced one must be there.
  const qint64 lines = 1 + qint64(v[2]) + v[1];
  if (strings.size() < lines) return std::nullopt;
  std::vector<const char*> array;
  array.reserve(static_cast<std::size_t>(strings.size()));
  for (const QByteArray& s : strings) array.push_back(s.constData());
  XpmImage out{QImage(array.data()), {}};
  if (out.image.isNull()) return std::nullopt;
  if (values.size() >= 6) out.hot_spot = {values[4].toInt(), values[5].toInt()};
  return out;
}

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
    if (distance < best_distance) {
      best_distance = distance;
      best = &r;
      best_size = size;
    }
  }
  if (best == nullptr) return std::nullopt;
  CursorCache& cache = cursor_cache();
  const CursorKey key{resources, wanted, best_size};
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  const auto xpm = read_xpm(QByteArray::fromRawData(reinterpret_cast<const char*>(best->data),
                                                    static_cast<qsizetype>(best->size)));
  if (!xpm) return std::nullopt;
  QPixmap pixmap = QPixmap::fromImage(xpm->image);
  QPoint hot = xpm->hot_spot;
  // Shown at 32 form units: a larger image stands for a denser screen.
  const qreal ratio = dpr > 1.0 ? best_size / 32.0 : 1.0;
  pixmap.setDevicePixelRatio(ratio);
  hot = QPoint(int(hot.x() / ratio), int(hot.y() / ratio));
  QCursor cursor(pixmap, hot.x(), hot.y());
  cache.insert(key, cursor);
  return cursor;
}

}  // namespace platform::detail
