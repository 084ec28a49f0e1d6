#include "box/plate_look.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "box/box_glyphs.h"

namespace platform::detail {

namespace {

struct Radii {
  qreal lt, rt, rb, lb;
};

QPainterPath rounded(const QRectF& r, const Radii& radii) {
  return rounded_rect(r, radii.lt, radii.rt, radii.rb, radii.lb);
}

// A soft shadow down and to the right: the face gives up a few pixels on those
// sides, and two offset layers of a translucent dark fade outwards.
void paint_shadow(QPainter& p, QRectF& face, const Radii& radii, qreal scale, int percent) {
  const qreal offset = std::max(1.0, std::round(2 * scale));
  face.adjust(0, 0, -offset, -offset);
  const int alpha = percent * 255 / 100;
  p.setBrush(QColor(0, 0, 0, alpha * 5 / 10));
  p.drawPath(rounded(face.translated(offset, offset), radii));
  p.setBrush(QColor(0, 0, 0, alpha * 7 / 10));
  p.drawPath(rounded(face.translated(offset / 2, offset / 2), radii));
}

// The gradient is an accent along the foot of the face, from the first colour
// at the left to the second at the right: the face keeps its own colour, so a
// bar stays readable under the labels laid on it.
void paint_gradient(QPainter& p, const QPainterPath& face_path, const PlateLook& look) {
  const QRectF inside = face_path.boundingRect();
  const qreal band = std::max(2.0, std::round(3 * look.scale * look.dpr)) / look.dpr;
  QLinearGradient gradient(inside.bottomLeft(), inside.bottomRight());
  gradient.setColorAt(0, look.gradient1);
  gradient.setColorAt(1, look.gradient2);
  p.save();
  p.setClipPath(face_path);
  p.fillRect(QRectF(inside.left(), inside.bottom() - band, inside.width(), band), gradient);
  p.restore();
}

void paint_icon(QPainter& p, const PlateIcon& icon) {
  if (icon.from_font) {
    p.setFont(icon.font);
    p.setPen(icon.colour);
    p.drawText(icon.rect, Qt::AlignCenter, glyph_text(icon.code));
    return;
  }
  draw_glyph(p, icon.code, icon.rect, icon.colour, icon.bold);
}

}  // namespace

QSize device_size(QSize size, qreal dpr) {
  return {static_cast<int>(std::ceil(size.width() * dpr)),
          static_cast<int>(std::ceil(size.height() * dpr))};
}

QString PlateLook::key() const {
  struct Bytes {
    qreal dpr, scale;
    qreal icon_edges[4];
    QRgb back, front, border, gradient1, gradient2, icon_colour;
    int width, height, border_width, radii[4], shadow, icon_code, icon_from_font;
  } k;
  std::memset(&k, 0, sizeof k);  // padding too: the bytes are the key
  k.width = size.width();
  k.height = size.height();
  k.dpr = dpr;
  k.scale = scale;
  k.back = back.rgba();
  k.front = front.rgba();
  k.border = border_width > 0 ? border.rgba() : 0u;
  k.border_width = border_width;
  // Any unset gradient colour draws none: one key for all of them.
  k.gradient1 = gradient ? gradient1.rgba() : 0u;
  k.gradient2 = gradient ? gradient2.rgba() : 0u;
  std::copy(std::begin(radii), std::end(radii), k.radii);
  k.shadow = shadow;
  if (icon.shown) {
    k.icon_code = icon.code;
    k.icon_colour = icon.colour.rgba();
    k.icon_edges[0] = icon.rect.x();
    k.icon_edges[1] = icon.rect.y();
    k.icon_edges[2] = icon.rect.width();
    k.icon_edges[3] = icon.rect.height();
    k.icon_from_font = icon.from_font ? 1 : 2;
  }
  static_assert(sizeof k % sizeof(QChar) == 0);
  QString out = QStringLiteral("box/");
  out.append(reinterpret_cast<const QChar*>(&k), qsizetype(sizeof k / sizeof(QChar)));
  if (icon.shown) out += icon.font_text;
  return out;
}

void PlateLook::paint(QPainter& p) const {
  p.fillRect(QRect(QPoint(), size), back);
  if (size.width() <= 0 || size.height() <= 0) return;
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const Radii r{radii[0] * scale, radii[1] * scale, radii[2] * scale, radii[3] * scale};

  QRectF face(0, 0, size.width(), size.height());
  if (shadow > 0) paint_shadow(p, face, r, scale, shadow);

  QPainterPath face_path = rounded(face, r);
  if (border_width > 0) {
    // The border is the ring between the outer shape and the face inset by the
    // width; whole device pixels keep its straight edges sharp.
    const qreal bw = std::max(1.0, std::round(border_width * scale * dpr)) / dpr;
    p.setBrush(border);
    p.drawPath(face_path);
    const QRectF inner = face.adjusted(bw, bw, -bw, -bw);
    face_path = QPainterPath();
    if (inner.width() > 0 && inner.height() > 0) {
      auto in = [bw](qreal v) { return std::max(qreal(0), v - bw); };
      face_path = rounded(inner, {in(r.lt), in(r.rt), in(r.rb), in(r.lb)});
    }
  }
  p.setBrush(QBrush(front));
  p.drawPath(face_path);

  if (gradient && !face_path.isEmpty()) paint_gradient(p, face_path, *this);
  if (icon.shown) paint_icon(p, icon);
}

QPixmap PlateLook::render() const {
  QPixmap pixmap(device_size(size, dpr).expandedTo(QSize(1, 1)));
  pixmap.setDevicePixelRatio(dpr);
  QPainter p(&pixmap);
  paint(p);
  return pixmap;
}

}  // namespace platform::detail
