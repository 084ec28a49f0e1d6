#include "box/box_glyphs.h"

#include <QColor>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

constexpr char32_t kLeftChevron = 0xE76B;
constexpr char32_t kRightChevron = 0xE76C;
constexpr char32_t kUpChevron = 0xE971;
constexpr char32_t kDownChevron = 0xE972;
constexpr char32_t kCalendar = 0xE163;

// A stroke of width 2h along a -> b -> c as one filled outline, mitred at b.
// The glyphs are filled rather than stroked: a pen of this width sends Qt's
// stroker through the maths library for every join, and filling gives the
// same shape for a fraction of the code and memory.
QPolygonF bent_bar(QPointF a, QPointF b, QPointF c, qreal h) {
  auto normal = [](QPointF from, QPointF to) {
    const QPointF d = to - from;
    const qreal length = std::sqrt(QPointF::dotProduct(d, d));
    return QPointF(-d.y() / length, d.x() / length);
  };
  // Where the line through p along d meets the line through q along e.
  auto meet = [](QPointF p, QPointF d, QPointF q, QPointF e) {
    const qreal cross = d.x() * e.y() - d.y() * e.x();
    const QPointF pq = q - p;
    return p + d * ((pq.x() * e.y() - pq.y() * e.x()) / cross);
  };
  const QPointF n0 = normal(a, b) * h;
  const QPointF n1 = normal(b, c) * h;
  const QPointF outer = meet(a + n0, b - a, c + n1, c - b);
  const QPointF inner = meet(a - n0, b - a, c - n1, c - b);
  return QPolygonF({a + n0, outer, c + n1, c - n1, inner, a - n0});
}

}  // namespace

QPainterPath rounded_rect(const QRectF& r, qreal lt, qreal rt, qreal rb, qreal lb) {
  const qreal limit = std::min(r.width(), r.height()) / 2;
  auto fit = [limit](qreal radius) { return std::clamp(radius, qreal(0), limit); };
  lt = fit(lt);
  rt = fit(rt);
  rb = fit(rb);
  lb = fit(lb);
  QPainterPath path;
  path.moveTo(r.left() + lt, r.top());
  path.lineTo(r.right() - rt, r.top());
  if (rt > 0) {
    path.arcTo(QRectF(r.right() - 2 * rt, r.top(), 2 * rt, 2 * rt), 90, -90);
  }
  path.lineTo(r.right(), r.bottom() - rb);
  if (rb > 0) {
    path.arcTo(QRectF(r.right() - 2 * rb, r.bottom() - 2 * rb, 2 * rb, 2 * rb), 0, -90);
  }
  path.lineTo(r.left() + lb, r.bottom());
  if (lb > 0) {
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * lb, 2 * lb, 2 * lb), 270, -90);
  }
  path.lineTo(r.left(), r.top() + lt);
  if (lt > 0) {
    path.arcTo(QRectF(r.left(), r.top(), 2 * lt, 2 * lt), 180, -90);
  }
  path.closeSubpath();
  return path;
}

bool has_drawn_glyph(int code_point) {
  switch (code_point) {
    case kLeftChevron:
    case kRightChevron:
    case kUpChevron:
    case kDownChevron:
    case kCalendar:
      return true;
    default:
      return false;
  }
}

// Coordinates are fractions of the cell.
void draw_glyph(QPainter& p, int code_point, const QRectF& cell, const QColor& colour, bool bold) {
  const qreal s = cell.width();
  auto at = [&](qreal x, qreal y) { return QPointF(cell.left() + x * s, cell.top() + y * s); };
  const qreal half = std::max(qreal(0.5), s * (bold ? 0.075 : 0.055));
  auto chevron = [&](QPointF a, QPointF b, QPointF c) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(bent_bar(a, b, c, half));
  };
  switch (code_point) {
    case kLeftChevron:
      chevron(at(0.64, 0.16), at(0.32, 0.5), at(0.64, 0.84));
      break;
    case kRightChevron:
      chevron(at(0.36, 0.16), at(0.68, 0.5), at(0.36, 0.84));
      break;
    case kUpChevron:
      chevron(at(0.16, 0.64), at(0.5, 0.32), at(0.84, 0.64));
      break;
    case kDownChevron:
      chevron(at(0.16, 0.36), at(0.5, 0.68), at(0.84, 0.36));
      break;
    case kCalendar: {
      // A page with a header band, two rings and a grid of days.
      const qreal line = std::max(qreal(1), s * (bold ? 0.09 : 0.07));
      const QRectF page(at(0.1, 0.18), at(0.9, 0.9));
      p.fillRect(QRectF(at(0.1, 0.18), at(0.9, 0.36)), colour);
      p.fillRect(QRectF(page.left(), page.top(), line, page.height()), colour);
      p.fillRect(QRectF(page.right() - line, page.top(), line, page.height()), colour);
      p.fillRect(QRectF(page.left(), page.bottom() - line, page.width(), line), colour);
      for (qreal x : {0.3, 0.7}) {
        const QPointF top = at(x, 0.06);
        p.fillRect(QRectF(top.x() - line / 2, top.y(), line, 0.2 * s), colour);
      }
      const qreal dot = std::max(qreal(1), s * 0.1);
      for (qreal y : {0.5, 0.7}) {
        for (qreal x : {0.3, 0.5, 0.7}) {
          const QPointF c = at(x, y);
          p.fillRect(QRectF(c.x() - dot / 2, c.y() - dot / 2, dot, dot), colour);
        }
      }
      break;
    }
    default:
      break;
  }
}

QString glyph_text(int code_point) {
  const char32_t c = static_cast<char32_t>(code_point);
  return QString::fromUcs4(&c, 1);
}

}  // namespace platform::detail
