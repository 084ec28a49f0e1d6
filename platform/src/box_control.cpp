#include "box_control.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include "colour.h"
#include "font_text.h"

namespace platform::detail {

namespace {

constexpr char32_t kLeftChevron = 0xE76B;
constexpr char32_t kRightChevron = 0xE76C;
constexpr char32_t kUpChevron = 0xE971;
constexpr char32_t kDownChevron = 0xE972;
constexpr char32_t kCalendar = 0xE163;

// The layouts' font sizes are points on a 96 dpi screen, where a form unit is a
// pixel; 4/3 pixels per point keeps text in proportion to the form here too.
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;

constexpr int kDefaultShadowPercent = 35;

// The strength the shadow is drawn with, 1 to 100, for any value written: the
// plate's key holds this, so two boxes share a plate only when they draw alike.
int shadow_percent(int written) {
  return written > 0 ? std::min(written, 100) : kDefaultShadowPercent;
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

QFont default_font() {
  auto resolved = parse_font(QStringLiteral("Segoe UI, 9"));
  return resolved ? resolved->font : QFont();
}

// A rectangle with its own radius at each corner, each limited to half the
// shorter side so that opposite arcs never cross.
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

// The glyphs the layouts use, drawn in a square cell for machines without the
// icon font. Coordinates are fractions of the cell.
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

// Captions laid out once per text and font for all boxes: a month's grid
// repeats the same few dozen numbers, and laying one out costs far more than
// drawing it. QStaticText is shared on copy, so a hit costs a reference count.
class CaptionCache {
 public:
  QStaticText find(const QFont& font, const QString& text) {
    Entry* entry = entry_for(font);
    auto it = entry->texts.constFind(text);
    if (it != entry->texts.constEnd()) {
      return *it;
    }
    QStaticText prepared;
    prepared.setTextFormat(Qt::PlainText);
    prepared.setText(text);
    prepared.prepare(QTransform(), font);
    // Bounded: programs with ever new captions (a clock) must not grow it.
    if (entry->texts.size() >= kMaxTexts) {
      entry->texts.clear();
    }
    entry->texts.insert(text, prepared);
    return prepared;
  }

  void clear() {
    entries_.clear();
    last_ = nullptr;
  }

 private:
  static constexpr qsizetype kMaxTexts = 512;
  static constexpr std::size_t kMaxFonts = 16;
  struct Entry {
    QFont font;
    QHash<QString, QStaticText> texts;
  };

  Entry* entry_for(const QFont& font) {
    if (last_ != nullptr && last_->font == font) {
      return last_;
    }
    for (Entry& e : entries_) {
      if (e.font == font) {
        return last_ = &e;
      }
    }
    if (entries_.size() >= kMaxFonts) {
      entries_.clear();
    }
    entries_.push_back({font, {}});
    return last_ = &entries_.back();
  }

  std::deque<Entry> entries_;
  Entry* last_ = nullptr;
};

CaptionCache& caption_cache() {
  // Emptied with the application: its font engines must not outlive it.
  static CaptionCache* cache = [] {
    qAddPostRoutine([] { caption_cache().clear(); });
    return new CaptionCache;
  }();
  return *cache;
}

QSize device_size(QSize size, qreal dpr) {
  return {static_cast<int>(std::ceil(size.width() * dpr)),
          static_cast<int>(std::ceil(size.height() * dpr))};
}

// Plates up to a title's size are kept as pixmaps, shared by the boxes that
// look alike: a month's grid shows a handful of looks, and the grid and its
// title are repainted at every step. A larger plate is one of a kind (a bar, a
// banner) and seldom repainted; keeping its pixels would hold its part of the
// window a second time, so it is painted afresh instead.
constexpr int kMaxKeptPlatePixels = 96 * 64;

bool keeps_plate(QSize size, qreal dpr) {
  const QSize device = device_size(size, dpr);
  return qint64(device.width()) * device.height() <= kMaxKeptPlatePixels;
}

QString glyph_text(int code_point) {
  const char32_t c = static_cast<char32_t>(code_point);
  return QString::fromUcs4(&c, 1);
}

}  // namespace

BoxControl::BoxControl(QWidget* parent)
    : QWidget(parent), font_text_(QStringLiteral("Segoe UI, 9")), font_(default_font()) {
  iconfont_text_ = QStringLiteral("Segoe MDL2 Assets, 9");
  if (auto icon = parse_font(iconfont_text_)) {
    icon_font_ = icon->font;
    icon_family_available_ = icon->family_available;
  }
  static_text_.setTextFormat(Qt::PlainText);
  // The plate covers every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

BoxControl::~BoxControl() = default;

template <typename T>
void BoxControl::assign(T& field, const T& value, Affects affects) {
  if (field == value) {
    return;
  }
  field = value;
  if (affects == Affects::nothing) {
    return;
  }
  dirty_ = true;
  if (affects == Affects::text) {
    text_dirty_ = true;
  } else {
    look_dirty_ = true;
  }
  update();
}

void BoxControl::set_scale(qreal scale) {
  if (!(scale > 0) || scale == scale_) {
    return;
  }
  scale_ = scale;
  dirty_ = fonts_dirty_ = text_dirty_ = look_dirty_ = true;
  update();
}

void BoxControl::set_caption(const QString& text) {
  assign(caption_, text, Affects::text);
}

void BoxControl::set_font_text(const QString& text) {
  if (text == font_text_) {
    return;
  }
  auto resolved = parse_font(text);
  if (!resolved) {
    return;
  }
  font_text_ = text;
  font_ = resolved->font;
  dirty_ = fonts_dirty_ = text_dirty_ = true;
  update();
}

void BoxControl::set_iconfont(const QString& text) {
  if (text == iconfont_text_) {
    return;
  }
  auto resolved = parse_font(text);
  if (!resolved) {
    return;
  }
  iconfont_text_ = text;
  icon_font_ = resolved->font;
  icon_family_available_ = resolved->family_available;
  dirty_ = fonts_dirty_ = text_dirty_ = look_dirty_ = true;
  update();
}

void BoxControl::set_picturearr(const QString& text) {
  assign(picturearr_, text, Affects::nothing);
}
void BoxControl::set_frontcolor(uint colour) {
  assign(frontcolor_, colour, Affects::look);
}
void BoxControl::set_backcolor(uint colour) {
  assign(backcolor_, colour, Affects::look);
}
void BoxControl::set_forecolor(uint colour) {
  assign(forecolor_, colour, Affects::look);
}
void BoxControl::set_bordercolor(uint colour) {
  assign(bordercolor_, colour, Affects::look);
}
void BoxControl::set_iconforecolor(uint colour) {
  assign(iconforecolor_, colour, Affects::look);
}
void BoxControl::set_captionbordercolor(uint colour) {
  assign(captionbordercolor_, colour, Affects::nothing);
}
void BoxControl::set_gradientcolor1(uint colour) {
  assign(gradientcolor1_, colour, Affects::look);
}
void BoxControl::set_gradientcolor2(uint colour) {
  assign(gradientcolor2_, colour, Affects::look);
}
void BoxControl::set_borderwidth(int width) {
  assign(borderwidth_, width, Affects::look);
}
void BoxControl::set_bordercornerlefttop(int radius) {
  assign(radius_lt_, radius, Affects::look);
}
void BoxControl::set_bordercornerrighttop(int radius) {
  assign(radius_rt_, radius, Affects::look);
}
void BoxControl::set_bordercornerbottomright(int radius) {
  assign(radius_rb_, radius, Affects::look);
}
void BoxControl::set_bordercornerbottomleft(int radius) {
  assign(radius_lb_, radius, Affects::look);
}
void BoxControl::set_iconcharcode(int code_point) {
  assign(iconcharcode_, code_point, Affects::look);
}
void BoxControl::set_iconalignmenth(int alignment) {
  assign(iconalignmenth_, alignment, Affects::look);
}
void BoxControl::set_iconalignmentv(int alignment) {
  assign(iconalignmentv_, alignment, Affects::look);
}
void BoxControl::set_iconpaddingx(int padding) {
  assign(iconpaddingx_, padding, Affects::look);
}
void BoxControl::set_captionalignmenth(int alignment) {
  assign(captionalignmenth_, alignment, Affects::look);
}
void BoxControl::set_captionalignmentv(int alignment) {
  assign(captionalignmentv_, alignment, Affects::look);
}
void BoxControl::set_shadowcoloropacity(int percent) {
  assign(shadowcoloropacity_, percent, Affects::look);
}
void BoxControl::set_mousepointer(int pointer) {
  assign(mousepointer_, pointer, Affects::nothing);
}
void BoxControl::set_calloutalign(int value) {
  assign(calloutalign_, value, Affects::nothing);
}
void BoxControl::set_calloutwidth(int value) {
  assign(calloutwidth_, value, Affects::nothing);
}
void BoxControl::set_calloutlen(int value) {
  assign(calloutlen_, value, Affects::nothing);
}
void BoxControl::set_border(bool on) {
  assign(border_, on, Affects::look);
}
void BoxControl::set_backshadow(bool on) {
  assign(backshadow_, on, Affects::look);
}

QRectF BoxControl::icon_rect() {
  refresh(devicePixelRatioF());
  return icon_rect_;
}

QRectF BoxControl::caption_rect() {
  refresh(devicePixelRatioF());
  if (caption_.isEmpty()) {
    return {};
  }
  return QRectF(caption_pos_, text_size_);
}

QFont BoxControl::scaled(const QFont& font) const {
  QFont out = font;
  const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
  out.setPointSizeF(std::max(1.0, font.pointSizeF() * scale_ * 96.0 / dpi));
  return out;
}

bool BoxControl::icon_from_font() const {
  if (!icon_family_available_ || iconcharcode_ <= 0) {
    return false;
  }
  return QFontMetricsF(scaled_icon_font_).inFontUcs4(static_cast<uint>(iconcharcode_));
}

void BoxControl::prepare_text() {
  if (fonts_dirty_) {
    scaled_font_ = scaled(font_);
    scaled_icon_font_ = scaled(icon_font_);
    fonts_dirty_ = false;
  }
  static_text_ = caption_cache().find(scaled_font_, caption_);
  text_size_ = caption_.isEmpty() ? QSizeF() : static_text_.size();
  text_dirty_ = false;
}

// Places the icon and the caption. An icon at the left or right takes its side
// and the caption is aligned in what remains; a centred icon and a caption are
// centred together, icon first, so the two never overlap.
void BoxControl::lay_out() {
  QRectF content = QRectF(rect());
  if (border_ && borderwidth_ > 0) {
    const qreal bw = borderwidth_ * scale_;
    content.adjust(bw, bw, -bw, -bw);
  }
  const qreal text_pad = 2 * scale_;
  const qreal gap = 4 * scale_;

  QSizeF icon;
  if (icon_from_font()) {
    const QFontMetricsF metrics(scaled_icon_font_);
    icon = QSizeF(metrics.horizontalAdvance(glyph_text(iconcharcode_)), metrics.height());
  } else if (has_drawn_glyph(iconcharcode_)) {
    const qreal side = icon_font_.pointSizeF() * scale_ * kPixelsPerPoint;
    icon = QSizeF(side, side);
  }

  icon_rect_ = QRectF();
  QRectF text_area = content.adjusted(text_pad, text_pad, -text_pad, -text_pad);
  int text_h = captionalignmenth_;
  if (!icon.isEmpty()) {
    const qreal pad = iconpaddingx_ * scale_;
    qreal x;
    if (iconalignmenth_ == 0) {
      x = content.left() + pad;
      text_area.setLeft(std::max(text_area.left(), x + icon.width() + gap));
    } else if (iconalignmenth_ == 2) {
      x = content.right() - pad - icon.width();
      text_area.setRight(std::min(text_area.right(), x - gap));
    } else if (!caption_.isEmpty()) {
      const qreal group = icon.width() + gap + text_size_.width();
      x = content.center().x() - group / 2;
      text_area.setLeft(x + icon.width() + gap);
      text_h = 0;
    } else {
      x = content.center().x() - icon.width() / 2;
    }
    qreal y;
    if (iconalignmentv_ == 0) {
      y = content.top() + text_pad;
    } else if (iconalignmentv_ == 2) {
      y = content.bottom() - text_pad - icon.height();
    } else {
      y = content.center().y() - icon.height() / 2;
    }
    icon_rect_ = QRectF(QPointF(x, y), icon);
  }

  qreal x;
  if (text_h == 0) {
    x = text_area.left();
  } else if (text_h == 2) {
    x = text_area.right() - text_size_.width();
  } else {
    x = text_area.center().x() - text_size_.width() / 2;
  }
  qreal y;
  if (captionalignmentv_ == 0) {
    y = text_area.top();
  } else if (captionalignmentv_ == 2) {
    y = text_area.bottom() - text_size_.height();
  } else {
    y = text_area.center().y() - text_size_.height() / 2;
  }
  caption_pos_ = QPointF(x, y);
}

void BoxControl::refresh(qreal dpr) {
  if (!dirty_ && dpr == plate_dpr_) {
    return;
  }
  const QRectF old_icon = icon_rect_;
  if (text_dirty_) {
    prepare_text();
  }
  lay_out();
  laid_out_size_ = size();
  dirty_ = false;
  // A new caption alone leaves the plate as it is, unless it moved the icon.
  if (!look_dirty_ && icon_rect_ == old_icon && dpr == plate_dpr_) {
    return;
  }
  look_dirty_ = false;
  caption_colour_ = to_qcolor(forecolor_);

  // Everything the plate shows, colours resolved, so that boxes that look alike
  // share one pixmap and a palette change makes a new one.
  const bool gradient = gradientcolor1_ != kNoColour && gradientcolor2_ != kNoColour;
  const bool icon = !icon_rect_.isEmpty();
  // The key is the raw bytes of what the plate shows: formatting some twenty
  // numbers as text for every box cost more than finding its plate.
  struct PlateKey {
    qreal dpr, scale;
    qreal icon_edges[4];
    QRgb back, front, border, gradient1, gradient2, icon_colour;
    int width, height, border_width, radii[4], shadow, icon_code, icon_from_font;
  } k;
  std::memset(&k, 0, sizeof k);  // padding too: the bytes are the key
  k.width = width();
  k.height = height();
  k.dpr = dpr;
  k.scale = scale_;
  k.back = to_qcolor(backcolor_).rgba();
  k.front = to_qcolor(frontcolor_).rgba();
  k.border = border_ ? to_qcolor(bordercolor_).rgba() : 0u;
  k.border_width = border_ ? borderwidth_ : 0;
  // Any unset gradient colour draws none: one key for all of them.
  k.gradient1 = gradient ? to_qcolor(gradientcolor1_).rgba() : 0u;
  k.gradient2 = gradient ? to_qcolor(gradientcolor2_).rgba() : 0u;
  k.radii[0] = radius_lt_;
  k.radii[1] = radius_rt_;
  k.radii[2] = radius_rb_;
  k.radii[3] = radius_lb_;
  k.shadow = backshadow_ ? shadow_percent(shadowcoloropacity_) : 0;
  QString key = QStringLiteral("box/");
  if (icon) {
    k.icon_code = iconcharcode_;
    k.icon_colour = to_qcolor(iconforecolor_).rgba();
    k.icon_edges[0] = icon_rect_.x();
    k.icon_edges[1] = icon_rect_.y();
    k.icon_edges[2] = icon_rect_.width();
    k.icon_edges[3] = icon_rect_.height();
    k.icon_from_font = icon_from_font() ? 1 : 2;
  }
  static_assert(sizeof k % sizeof(QChar) == 0);
  key.append(reinterpret_cast<const QChar*>(&k), qsizetype(sizeof k / sizeof(QChar)));
  if (icon) {
    key += iconfont_text_;
  }
  if (key != plate_key_ || dpr != plate_dpr_) {
    if (!keeps_plate(size(), dpr)) {
      plate_ = QPixmap();
    } else if (!QPixmapCache::find(key, &plate_)) {
      plate_ = render_plate(dpr);
      QPixmapCache::insert(key, plate_);
    }
    plate_key_ = key;
    plate_dpr_ = dpr;
  }
}

QPixmap BoxControl::render_plate(qreal dpr) const {
  QPixmap pixmap(device_size(size(), dpr).expandedTo(QSize(1, 1)));
  pixmap.setDevicePixelRatio(dpr);
  QPainter p(&pixmap);
  paint_plate(p, dpr);
  return pixmap;
}

void BoxControl::paint_plate(QPainter& p, qreal dpr) const {
  p.fillRect(rect(), to_qcolor(backcolor_));
  if (width() <= 0 || height() <= 0) {
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal lt = radius_lt_ * scale_, rt = radius_rt_ * scale_, rb = radius_rb_ * scale_,
              lb = radius_lb_ * scale_;

  QRectF face(0, 0, width(), height());
  if (backshadow_) {
    // A soft shadow down and to the right: the face gives up a few pixels on
    // those sides, and two offset layers of a translucent dark fade outwards.
    const qreal offset = std::max(1.0, std::round(2 * scale_));
    face.adjust(0, 0, -offset, -offset);
    const int alpha = shadow_percent(shadowcoloropacity_) * 255 / 100;
    p.setBrush(QColor(0, 0, 0, alpha * 5 / 10));
    p.drawPath(rounded_rect(face.translated(offset, offset), lt, rt, rb, lb));
    p.setBrush(QColor(0, 0, 0, alpha * 7 / 10));
    p.drawPath(rounded_rect(face.translated(offset / 2, offset / 2), lt, rt, rb, lb));
  }

  const QBrush face_brush(to_qcolor(frontcolor_));

  QPainterPath face_path = rounded_rect(face, lt, rt, rb, lb);
  if (border_ && borderwidth_ > 0) {
    // The border is the ring between the outer shape and the face inset by the
    // width; whole device pixels keep its straight edges sharp.
    const qreal bw = std::max(1.0, std::round(borderwidth_ * scale_ * dpr)) / dpr;
    p.setBrush(to_qcolor(bordercolor_));
    p.drawPath(face_path);
    const QRectF inner = face.adjusted(bw, bw, -bw, -bw);
    face_path = QPainterPath();
    if (inner.width() > 0 && inner.height() > 0) {
      auto in = [bw](qreal r) { return std::max(qreal(0), r - bw); };
      face_path = rounded_rect(inner, in(lt), in(rt), in(rb), in(lb));
    }
  }
  p.setBrush(face_brush);
  p.drawPath(face_path);

  if (gradientcolor1_ != kNoColour && gradientcolor2_ != kNoColour && !face_path.isEmpty()) {
    // The gradient is an accent along the foot of the face, from the first
    // colour at the left to the second at the right: the face keeps its own
    // colour, so a bar stays readable under the labels laid on it.
    const QRectF inside = face_path.boundingRect();
    const qreal band = std::max(2.0, std::round(3 * scale_ * dpr)) / dpr;
    QLinearGradient gradient(inside.bottomLeft(), inside.bottomRight());
    gradient.setColorAt(0, to_qcolor(gradientcolor1_));
    gradient.setColorAt(1, to_qcolor(gradientcolor2_));
    p.save();
    p.setClipPath(face_path);
    p.fillRect(QRectF(inside.left(), inside.bottom() - band, inside.width(), band), gradient);
    p.restore();
  }

  if (!icon_rect_.isEmpty()) {
    paint_icon(p);
  }
}

void BoxControl::paint_icon(QPainter& p) const {
  const QColor colour = to_qcolor(iconforecolor_);
  if (icon_from_font()) {
    p.setFont(scaled_icon_font_);
    p.setPen(colour);
    p.drawText(icon_rect_, Qt::AlignCenter, glyph_text(iconcharcode_));
    return;
  }
  draw_glyph(p, iconcharcode_, icon_rect_, colour, icon_font_.bold());
}

void BoxControl::gesture(Gesture g) {
  switch (g) {
    case Gesture::click:
      emit clicked();
      break;
    case Gesture::double_click:
      emit double_clicked();
      break;
    case Gesture::enter:
      emit entered();
      break;
    case Gesture::leave:
      emit left();
      break;
  }
}

void BoxControl::paintEvent(QPaintEvent* /*event*/) {
  refresh(devicePixelRatioF());
  QPainter p(this);
  if (plate_.isNull()) {
    paint_plate(p, devicePixelRatioF());
  } else {
    p.drawPixmap(0, 0, plate_);
  }
  if (caption_.isEmpty()) {
    return;
  }
  p.setFont(scaled_font_);
  p.setPen(caption_colour_);
  p.drawStaticText(caption_pos_, static_text_);
}

void BoxControl::resizeEvent(QResizeEvent* event) {
  // Rendering a hidden widget sends it a resize of the same size every time.
  if (event->size() != laid_out_size_) {
    dirty_ = look_dirty_ = true;
  }
  QWidget::resizeEvent(event);
}

void BoxControl::changeEvent(QEvent* event) {
  // System colours follow the palette. (A new pixel ratio is caught at paint.)
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
      dirty_ = look_dirty_ = true;
      update();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

void BoxControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
  }
  event->accept();
}

void BoxControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const bool was_pressed = pressed_;
  pressed_ = false;
  if (was_pressed && rect().contains(event->position().toPoint())) {
    gesture(Gesture::click);
  }
  event->accept();
}

void BoxControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  // Whether or not Qt delivered a press before this, the release that follows
  // ends the double click and must not count as another click.
  pressed_ = false;
  gesture(Gesture::double_click);
  event->accept();
}

void BoxControl::enterEvent(QEnterEvent* event) {
  gesture(Gesture::enter);
  QWidget::enterEvent(event);
}

void BoxControl::leaveEvent(QEvent* event) {
  gesture(Gesture::leave);
  QWidget::leaveEvent(event);
}

}  // namespace platform::detail
