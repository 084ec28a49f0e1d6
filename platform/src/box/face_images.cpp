#include "box/face_images.h"

#include <QHashFunctions>

namespace platform::detail {

size_t qHash(const FaceKey& key, size_t seed) noexcept {
  // The font is compared, not hashed: hashing it costs more than the rest.
  return qHashMulti(seed, key.plate, key.caption, key.caption_x, key.caption_y, key.colour, key.dpr,
                    key.format);
}

QImage FaceImages::find(const FaceKey& key, bool& wanted) {
  if (const QImage* image = images_.object(key)) {
    wanted = false;
    return *image;
  }
  const size_t hash = qHash(key);
  wanted = seen_.contains(hash);
  if (!wanted) {
    // Bounded: programs with ever new captions (a clock) must not grow it.
    if (seen_.size() >= kMaxSeen) seen_.clear();
    seen_.insert(hash);
  }
  return {};
}

void FaceImages::keep(const FaceKey& key, const QImage& image) {
  const qsizetype room = kMaxBytes * key.dpr * key.dpr;
  if (images_.maxCost() < room) images_.setMaxCost(room);
  const qsizetype bytes = image.sizeInBytes() + qsizetype(sizeof(QImage)) +
                          key.caption.size() * qsizetype(sizeof(QChar));
  images_.insert(key, new QImage(image), bytes);
}

void FaceImages::clear() {
  images_.clear();
  seen_.clear();
}

qsizetype kept_faces() {
  return face_images().count();
}

void forget_kept_faces() {
  face_images().clear();
}

QImage read_face(const QImage& surface, const QRect& rect) {
  const QImage::Format format = surface.format();
  if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
      !surface.rect().contains(rect)) {
    return {};
  }
  QImage face = surface.copy(rect);
  if (format == QImage::Format_ARGB32_Premultiplied) {
    for (int y = 0; y < face.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
      for (int x = 0; x < face.width(); ++x) {
        if (qAlpha(line[x]) != 0xFF) return {};
      }
    }
    // Opaque, its pixels read the same as RGB32, which is copied onto the
    // surface instead of blended (a surface under X is premultiplied).
    face.reinterpretAsFormat(QImage::Format_RGB32);
  }
  return face;
}

}  // namespace platform::detail
