#include "box/face_copy.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <cmath>
#include <cstring>

namespace platform::detail {

std::optional<FaceCopy::Surface> FaceCopy::surface_of(QPainter& p) {
  if (p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return std::nullopt;
  }
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return std::nullopt;
  const QTransform& t = p.deviceTransform();
  const qreal scale = t.m11();
  if (t.type() > QTransform::TxScale || scale != t.m22() || scale < 1 || scale > 8 ||
      scale != std::floor(scale) || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) {
    return std::nullopt;
  }
  Surface surface;
  surface.image = static_cast<const QImage*>(device);
  surface.dpr = int(scale);
  surface.origin = QPoint(int(t.dx()), int(t.dy()));
  surface.format = int(surface.image->format());
  const QRegion clip = engine->systemClip();
  surface.whole = surface.image->rect();
  if (clip.isEmpty()) {
    surface.writable = surface.whole;
  } else if (clip.rectCount() == 1) {
    surface.writable = clip.boundingRect() & surface.whole;
  }
  return surface;
}

FaceCopy::Spot FaceCopy::spot_on(const Surface& surface, QPoint at, QSize size, bool in_part) {
  Spot spot;
  spot.surface = surface.image;
  spot.dpr = surface.dpr;
  spot.device = QRect(surface.origin + at * surface.dpr, size * surface.dpr);
  spot.at = at;
  spot.format = surface.format;
  // Written straight in only inside the image, where this paint may write.
  const QRect& w = in_part ? surface.whole : surface.writable;
  const QRect& d = spot.device;
  spot.direct = !w.isEmpty() && d.left() >= w.left() && d.top() >= w.top() &&
                d.right() <= w.right() && d.bottom() <= w.bottom();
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

// A kept box is opaque and of the surface's own pixels (read_face), so a copy
// through the painter moves its bytes one line at a time; written straight
// into the surface, they spare the painter's work for each box.
void FaceCopy::copy(QPainter& p, const Spot& spot) const {
  if (!spot.direct || image_.size() != spot.device.size() || image_.depth() != 32 ||
      spot.surface->depth() != 32) {
    p.drawImage(spot.at, image_);
    return;
  }
  const qsizetype stride = spot.surface->bytesPerLine();
  const auto row_bytes = static_cast<std::size_t>(spot.device.width()) * 4;
  // The painter is drawing on this image: it is not shared, and its pixels are
  // the painter's to write (constBits() does not detach it).
  auto* to = const_cast<uchar*>(spot.surface->constBits()) + spot.device.y() * stride +
             qsizetype(spot.device.x()) * 4;
  const uchar* from = image_.constBits();
  const qsizetype from_stride = image_.bytesPerLine();
  for (int y = 0; y < spot.device.height(); ++y) {
    std::memcpy(to, from, row_bytes);
    to += stride;
    from += from_stride;
  }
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
