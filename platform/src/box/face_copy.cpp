#include "box/face_copy.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace platform::detail {

std::optional<FaceCopy::Spot> FaceCopy::spot_of(QPainter& p, QPoint at, QSize size,
                                                const QRect& clip) {
  if (p.opacity() != 1.0 || (p.hasClipping() && !clip.contains(QRect(at, size))) ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return std::nullopt;
  }
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
  const QTransform& t = p.deviceTransform();
  const qreal scale = t.m11();
  if (t.type() > QTransform::TxScale || scale != t.m22() || scale < 1 || scale > 8 ||
      scale != std::floor(scale)) {
    return std::nullopt;
  }
  const QPointF corner = t.map(QPointF(at));
  if (corner.x() != std::floor(corner.x()) || corner.y() != std::floor(corner.y())) {
    return std::nullopt;
  }
  Spot spot;
  spot.surface = static_cast<const QImage*>(device);
  spot.dpr = int(scale);
  spot.device = QRect(corner.toPoint(), size * spot.dpr);
  spot.at = at;
  spot.format = int(spot.surface->format());
  return spot;
}

void FaceCopy::look_up(const Spot& spot) {
  looked_ = true;
  dpr_ = spot.dpr;
  format_ = spot.format;
  image_ = face_images().find(key_, wanted_);
  found_ = !image_.isNull();
  again_ = !found_ && !wanted_;
}

void FaceCopy::copy(QPainter& p, const Spot& spot) const {
  p.drawImage(spot.at, image_);
}

// Reads the box back when all of it lies within what this paint draws.
void FaceCopy::drawn(QPainter& p, const Spot& spot) {
  if (!wanted_) return;
  const QRegion drawn = p.paintEngine()->systemClip();
  if (!drawn.isEmpty() && !QRegion(spot.device).subtracted(drawn).isEmpty()) return;
  wanted_ = false;
  QImage image = read_face(*spot.surface, spot.device);
  if (image.isNull()) return;
  image.setDevicePixelRatio(spot.dpr);
  face_images().keep(key_, image);
  image_ = image;
  found_ = true;
}

}  // namespace platform::detail
