// What a Box is apart from where it is drawn: its properties and what each
// write does, how it draws itself (the caption laid out, the plate of face,
// border, shadow, gradient and icon rendered once per look and shared, the
// caption drawn over it), and what the pointer's buttons make of it.

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "box/box_face.h"

#include "base/colour.h"
#include "base/font_text.h"
#include "box/box_caption_cache.h"
#include "box/box_glyphs.h"

namespace platform::detail {

namespace {

// The layouts' font sizes are points on a 96 dpi screen, where a form unit is a
// pixel; 4/3 pixels per point keeps text in proportion to the form here too.
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;

constexpr int kDefaultShadowPercent = 35;

// The colour the dialogs mark a selection with (0x00BBGGRR).
constexpr std::uint32_t kSelectionColour = 0xB06D00;

// The strength the shadow is drawn with, 1 to 100, for any value written: the
// plate's key holds this, so two boxes share a plate only when they draw alike.
int shadow_percent(int written) {
  return written > 0 ? std::min(written, 100) : kDefaultShadowPercent;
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

}  // namespace

BoxFace::BoxFace() {
  if (auto caption = parse_font(font_text_)) caption_font_ = caption->font;
  if (auto icon = parse_font(iconfont_)) {
    icon_font_ = icon->font;
    icon_family_available_ = icon->family_available;
  }
  static_text_.setTextFormat(Qt::PlainText);
}

BoxFace::~BoxFace() = default;

void BoxFace::set_scale(qreal scale) {
  if (!(scale > 0) || scale == scale_) {
    return;
  }
  scale_ = scale;
  dirty_ = fonts_dirty_ = text_dirty_ = look_dirty_ = true;
  repaint_face();
}

void BoxFace::take_caption_font(QString& field, const QString& text) {
  if (text == field) {
    return;
  }
  auto resolved = parse_font(text);
  if (!resolved) {
    return;
  }
  field = text;
  caption_font_ = resolved->font;
  dirty_ = fonts_dirty_ = text_dirty_ = true;
  repaint_face();
}

void BoxFace::take_icon_font(QString& field, const QString& text) {
  if (text == field) {
    return;
  }
  auto resolved = parse_font(text);
  if (!resolved) {
    return;
  }
  field = text;
  icon_font_ = resolved->font;
  icon_family_available_ = resolved->family_available;
  dirty_ = fonts_dirty_ = text_dirty_ = look_dirty_ = true;
  repaint_face();
}

QRectF BoxFace::icon_rect() {
  refresh(face_dpr());
  return icon_rect_;
}

QRectF BoxFace::caption_rect() {
  refresh(face_dpr());
  if (caption_.isEmpty()) {
    return {};
  }
  return QRectF(caption_pos_, text_size_);
}

QFont BoxFace::scaled(const QFont& font) const {
  QFont out = font;
  const int dpi = face_dpi() > 0 ? face_dpi() : 96;
  out.setPointSizeF(std::max(1.0, font.pointSizeF() * scale_ * 96.0 / dpi));
  return out;
}

bool BoxFace::icon_from_font() const {
  if (!icon_family_available_ || iconcharcode_ <= 0) {
    return false;
  }
  return QFontMetricsF(scaled_icon_font_).inFontUcs4(static_cast<uint>(iconcharcode_));
}

void BoxFace::prepare_text() {
  if (fonts_dirty_) {
    scaled_font_ = scaled(caption_font_);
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
void BoxFace::lay_out() {
  QRectF content = QRectF(face_rect());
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

void BoxFace::refresh(qreal dpr) {
  if (!dirty_ && dpr == plate_dpr_) {
    return;
  }
  const QRectF old_icon = icon_rect_;
  if (text_dirty_) {
    prepare_text();
  }
  lay_out();
  laid_out_size_ = face_size();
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
  k.width = face_size().width();
  k.height = face_size().height();
  k.dpr = dpr;
  k.scale = scale_;
  k.back = to_qcolor(backcolor_).rgba();
  k.front = to_qcolor(frontcolor_).rgba();
  k.border = border_ ? to_qcolor(bordercolor_).rgba() : 0u;
  k.border_width = border_ ? borderwidth_ : 0;
  // Any unset gradient colour draws none: one key for all of them.
  k.gradient1 = gradient ? to_qcolor(gradientcolor1_).rgba() : 0u;
  k.gradient2 = gradient ? to_qcolor(gradientcolor2_).rgba() : 0u;
  k.radii[0] = bordercornerlefttop_;
  k.radii[1] = bordercornerrighttop_;
  k.radii[2] = bordercornerbottomright_;
  k.radii[3] = bordercornerbottomleft_;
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
    key += iconfont_;
  }
  // Boxes that look alike hold one copy of their key: a grid's boxes are
  // refreshed in turn, most like the one before.
  QString& last_key = last_plate_key();
  if (key == last_key) {
    key = last_key;
  } else {
    last_key = key;
  }
  if (key != plate_key_ || dpr != plate_dpr_) {
    if (!keeps_plate(face_size(), dpr)) {
      plate_ = QPixmap();
    } else if (!QPixmapCache::find(key, &plate_)) {
      plate_ = render_plate(dpr);
      QPixmapCache::insert(key, plate_);
    }
    plate_key_ = key;
    plate_dpr_ = dpr;
  }
}

QPixmap BoxFace::render_plate(qreal dpr) const {
  QPixmap pixmap(device_size(face_size(), dpr).expandedTo(QSize(1, 1)));
  pixmap.setDevicePixelRatio(dpr);
  QPainter p(&pixmap);
  paint_plate(p, dpr);
  return pixmap;
}

void BoxFace::paint_plate(QPainter& p, qreal dpr) const {
  p.fillRect(face_rect(), to_qcolor(backcolor_));
  const int width = face_size().width(), height = face_size().height();
  if (width <= 0 || height <= 0) {
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal lt = bordercornerlefttop_ * scale_, rt = bordercornerrighttop_ * scale_,
              rb = bordercornerbottomright_ * scale_, lb = bordercornerbottomleft_ * scale_;

  QRectF face(0, 0, width, height);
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

void BoxFace::paint_icon(QPainter& p) const {
  const QColor colour = to_qcolor(iconforecolor_);
  if (icon_from_font()) {
    p.setFont(scaled_icon_font_);
    p.setPen(colour);
    p.drawText(icon_rect_, Qt::AlignCenter, glyph_text(iconcharcode_));
    return;
  }
  draw_glyph(p, iconcharcode_, icon_rect_, colour, icon_font_.bold());
}

void BoxFace::paint_face(QPainter& p, QPoint at, bool clip, CaptionPen* shared) {
  const qreal dpr = face_dpr();
  refresh(dpr);
  // A caption or icon larger than the box is cut at its edges, as a widget's.
  const QRectF inside{QPointF(), QSizeF(face_size())};
  const bool spills =
      clip && ((!caption_.isEmpty() && !inside.contains(QRectF(caption_pos_, text_size_))) ||
               (!icon_rect_.isEmpty() && !inside.contains(icon_rect_)));
  // A plate painted afresh, and a box cut at its edges, are drawn in the
  // box's own coordinates; a kept plate and its caption at an offset, which
  // spares the painter a new transformation per box.
  const bool own_coordinates = spills || plate_.isNull();
  if (own_coordinates) {
    p.save();
    p.translate(at);
    at = QPoint();
    if (spills) p.setClipRect(face_rect(), Qt::IntersectClip);
  }
  if (plate_.isNull()) {
    paint_plate(p, dpr);
  } else {
    p.drawPixmap(at, plate_);
  }
  if (!caption_.isEmpty()) {
    // A painter's restore gives back what `shared` last saw it given.
    if (own_coordinates || shared == nullptr || !shared->holds(scaled_font_, caption_colour_)) {
      p.setFont(scaled_font_);
      p.setPen(caption_colour_);
      if (!own_coordinates && shared != nullptr) shared->take(scaled_font_, caption_colour_);
    }
    p.drawStaticText(caption_pos_ + QPointF(at), static_text_);
  }
  if (own_coordinates) p.restore();
}

void BoxFace::paint_focus_mark(QPainter& p, QPoint at) const {
  const int width = face_size().width(), height = face_size().height();
  const qreal pen_width = std::max(1.0, std::round(2 * scale_));
  if (width <= 2 * pen_width || height <= 2 * pen_width) {
    return;
  }
  const qreal half = pen_width / 2;
  const QRectF ring = QRectF(at, QSizeF(width, height)).adjusted(half, half, -half, -half);
  auto in = [half, this](int r) { return std::max(qreal(0), r * scale_ - half); };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(to_qcolor(kSelectionColour), pen_width));
  p.drawPath(rounded_rect(ring, in(bordercornerlefttop_), in(bordercornerrighttop_),
                          in(bordercornerbottomright_), in(bordercornerbottomleft_)));
  p.restore();
}

void BoxFace::face_resized(QSize size) {
  // Rendering a hidden widget sends it a resize of the same size every time.
  if (size != laid_out_size_) {
    dirty_ = look_dirty_ = true;
  }
}

void BoxFace::palette_changed() {
  // System colours follow the palette. (A new pixel ratio is caught at paint.)
  dirty_ = look_dirty_ = true;
  repaint_face();
}

}  // namespace platform::detail
