// What a Box is apart from where it is drawn: its properties and what each
// write does, how it draws itself (the caption laid out, the plate of face,
// border, shadow, gradient and icon rendered once per look and shared, the
// caption drawn over it or copied from the pixels it left before), and what
// the pointer's buttons make of it.

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPixmapCache>
#include <algorithm>
#include <bit>
#include <cmath>

#include "box/box_face.h"

#include "base/colour.h"
#include "base/font_text.h"
#include "box/box_caption_cache.h"
#include "box/box_glyphs.h"

namespace platform::detail {

namespace {

constexpr int kDefaultShadowPercent = 35;

// The colour the dialogs mark a selection with (0x00BBGGRR).
constexpr std::uint32_t kSelectionColour = 0xB06D00;

// The strength the shadow is drawn with, 1 to 100, for any value written: the
// plate's key holds this, so two boxes share a plate only when they draw alike.
int shadow_percent(int written) {
  return written > 0 ? std::min(written, 100) : kDefaultShadowPercent;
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

// The boxes copied once drawn (face_images.h): about a day of a grid.
constexpr int kMaxCopiedPixels = 40 * 40;

bool keeps_copy(QSize size) {
  return qint64(size.width()) * size.height() <= kMaxCopiedPixels;
}

}  // namespace

BoxFace::BoxFace() {
  if (auto caption = parse_font(font_text_)) caption_font_ = caption->font;
  if (auto icon = parse_font(iconfont_)) {
    icon_font_ = icon->font;
    icon_family_available_ = icon->family_available;
  }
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

void BoxFace::take_font(QString& field, const QString& text, QFont& font, bool* family_available) {
  if (text == field) {
    return;
  }
  auto resolved = parse_font(text);
  if (!resolved) {
    return;
  }
  field = text;
  font = resolved->font;
  dirty_ = fonts_dirty_ = text_dirty_ = true;
  if (family_available != nullptr) {
    *family_available = resolved->family_available;
    look_dirty_ = true;
  }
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

// Everything the plate shows, colours resolved, so that boxes that look alike
// share one pixmap and a palette change makes a new one.
PlateLook BoxFace::look(qreal dpr) const {
  PlateLook look;
  look.size = face_size();
  look.dpr = dpr;
  look.scale = scale_;
  look.back = to_qcolor(backcolor_);
  look.front = to_qcolor(frontcolor_);
  look.border_width = border_ ? borderwidth_ : 0;
  if (look.border_width > 0) look.border = to_qcolor(bordercolor_);
  look.radii[0] = bordercornerlefttop_;
  look.radii[1] = bordercornerrighttop_;
  look.radii[2] = bordercornerbottomright_;
  look.radii[3] = bordercornerbottomleft_;
  look.shadow = backshadow_ ? shadow_percent(shadowcoloropacity_) : 0;
  look.gradient = gradientcolor1_ != kNoColour && gradientcolor2_ != kNoColour;
  if (look.gradient) {
    look.gradient1 = to_qcolor(gradientcolor1_);
    look.gradient2 = to_qcolor(gradientcolor2_);
  }
  if (!icon_rect_.isEmpty()) {
    PlateIcon& icon = look.icon;
    icon.shown = true;
    icon.code = iconcharcode_;
    icon.colour = to_qcolor(iconforecolor_);
    icon.rect = icon_rect_;
    icon.from_font = icon_from_font();
    icon.font = scaled_icon_font_;
    icon.bold = icon_font_.bold();
    icon.font_text = iconfont_;
  }
  return look;
}

void BoxFace::find_plate(const PlateLook& look) {
  QString key = look.key();
  // Boxes that look alike hold one copy of their key: a grid's boxes are
  // refreshed in turn, most like the one before.
  QString& last_key = last_plate_key();
  if (key == last_key) {
    key = last_key;
  } else {
    last_key = key;
  }
  if (key == plate_key_ && look.dpr == plate_dpr_) return;
  if (!keeps_plate(look.size, look.dpr)) {
    plate_ = QPixmap();
  } else if (!QPixmapCache::find(key, &plate_)) {
    plate_ = look.render();
    QPixmapCache::insert(key, plate_);
  }
  plate_key_ = key;
  plate_dpr_ = look.dpr;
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
  copy_.forget();
  head_copy_.forget();
  caption_colour_ = to_qcolor(forecolor_);
  // A new caption alone leaves the plate as it is, unless it moved the icon.
  if (look_dirty_ || icon_rect_ != old_icon || dpr != plate_dpr_) {
    look_dirty_ = false;
    find_plate(look(dpr));
  }
  note_extent();
  note_head(dpr);
}

void BoxFace::note_head(qreal dpr) {
  head_width_ = 0;
  head_dpr_ = dpr;
  if (copyable_ || spills_ || caption_.isEmpty() || plate_.isNull() || plate_.hasAlphaChannel() ||
      !QRectF(face_rect()).contains(QRectF(caption_pos_, text_size_))) {
    return;
  }
  const CaptionText::Words* words = caption_text_.words();
  if (words == nullptr) return;
  // A glyph's ink starts no further left than its box, and ends at most one
  // pixel right of it, where its place's fraction shifts it; scaled, its
  // rendering may reach a pixel further either way.
  const qreal x = caption_pos_.x();
  const int more = dpr > 1 ? 1 : 0;
  const int columns = int(std::ceil((x + words->head_right) * dpr)) + 1 + more;
  const int tail_from = int(std::floor((x + words->tail_left) * dpr)) - more;
  if (columns > tail_from || columns <= 0 || columns > int(face_size().width() * dpr)) return;
  head_width_ = columns;
  head_text_ = caption_.left(words->head);
  const QGlyphRun run = caption_text_.glyphs();
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  head_run_ = run;
  head_run_.setGlyphIndexes(glyphs.first(words->head));
  head_run_.setPositions(positions.first(words->head));
  tail_run_ = run;
  tail_run_.setGlyphIndexes(glyphs.sliced(words->head));
  tail_run_.setPositions(positions.sliced(words->head));
}

void BoxFace::note_extent() {
  const QRectF inside{QPointF(), QSizeF(face_size())};
  const bool caption_inside = inside.contains(QRectF(caption_pos_, text_size_));
  spills_ = (!caption_.isEmpty() && !caption_inside) ||
            (!icon_rect_.isEmpty() && !inside.contains(icon_rect_));
  // A small box with a caption is drawn once, then copied while it stays as
  // it is. A larger one (a title) is one of many and seldom drawn twice in a
  // row: keeping it would take the room of a grid's numbers. A plate with
  // see-through pixels shows what lies under the box, which a copy would
  // carry elsewhere.
  copyable_ = !caption_.isEmpty() && !plate_.isNull() && !plate_.hasAlphaChannel() &&
              keeps_copy(face_size()) && caption_inside;
}

void BoxFace::take_pen(QPainter& p, CaptionPen* shared) {
  if (shared == nullptr || !shared->holds(scaled_font_, caption_colour_)) {
    p.setFont(scaled_font_);
    p.setPen(caption_colour_);
    if (shared != nullptr) shared->take(scaled_font_, caption_colour_);
  }
}

void BoxFace::paint_caption(QPainter& p, QPointF at, bool own_coordinates, CaptionPen* shared) {
  // A painter's restore gives back what `shared` last saw it given.
  take_pen(p, own_coordinates ? nullptr : shared);
  caption_text_.draw(p, caption_pos_ + at);
}

// The words are drawn first, as they are in the caption's own drawing; the
// rest's ink lies wholly right of their columns (note_head), so a copy of
// them leaves the same pixels.
bool BoxFace::paint_with_head(QPainter& p, QPoint at, FacePainting* shared) {
  const QRect box(at, face_size());
  const bool clipped = p.hasClipping();
  const bool in_part = clipped && shared != nullptr && shared->clip.contains(box);
  if (clipped && !in_part) return false;
  std::optional<FaceCopy::Surface> own;
  const FaceCopy::Surface* surface = nullptr;
  if (shared != nullptr) {
    if (!shared->surface_known) {
      shared->surface = FaceCopy::surface_of(p);
      shared->surface_known = true;
    }
    if (shared->surface) surface = &*shared->surface;
  } else if ((own = FaceCopy::surface_of(p))) {
    surface = &*own;
  }
  if (surface == nullptr || surface->dpr != head_dpr_) return false;
  FaceCopy::Spot spot = FaceCopy::spot_on(*surface, at, face_size(), in_part);
  spot.device.setWidth(head_width_);
  take_pen(p, shared != nullptr ? &shared->pen : nullptr);
  const QPointF origin = caption_pos_ + QPointF(at);
  const auto key = [this](int d, int f) {
    FaceKey k = face_key(d, f);
    k.caption = head_text_;
    k.width = head_width_;
    return k;
  };
  if (!head_copy_.paint(p, spot, key)) {
    p.drawGlyphRun(origin, head_run_);
    if (head_copy_.wanted()) head_copy_.drawn(p, spot);
  }
  p.drawGlyphRun(origin, tail_run_);
  return true;
}

void BoxFace::paint_face(QPainter& p, QPoint at, bool clip, FacePainting* shared) {
  const qreal dpr = shared != nullptr ? shared->dpr : face_dpr();
  refresh(dpr);
  CaptionPen* pen = shared != nullptr ? &shared->pen : nullptr;
  // A caption or icon larger than the box is cut at its edges, as a widget's.
  const bool spills = clip && spills_;
  // A plate painted afresh, and a box cut at its edges, are drawn in the
  // box's own coordinates; a kept plate and its caption at an offset, which
  // spares the painter a new transformation per box.
  if (spills || plate_.isNull()) {
    p.save();
    p.translate(at);
    if (spills) p.setClipRect(face_rect(), Qt::IntersectClip);
    if (plate_.isNull()) {
      look(dpr).paint(p);
    } else {
      p.drawPixmap(QPoint(), plate_);
    }
    if (!caption_.isEmpty()) paint_caption(p, QPointF(), true, pen);
    p.restore();
    return;
  }
  std::optional<FaceCopy::Spot> spot;
  // The canvas may clip the painter to one rectangle of the region it paints:
  // that cuts into no box wholly inside it. Any other clip may.
  const QRect box(at, face_size());
  const bool clipped = p.hasClipping();
  const bool in_part = clipped && shared != nullptr && shared->clip.contains(box);
  if (copyable_ && (!clipped || in_part)) {
    if (shared == nullptr) {
      if (auto surface = FaceCopy::surface_of(p))
        spot = FaceCopy::spot_on(*surface, at, face_size());
    } else {
      if (!shared->surface_known) {
        shared->surface = FaceCopy::surface_of(p);
        shared->surface_known = true;
      }
      if (shared->surface) spot = FaceCopy::spot_on(*shared->surface, at, face_size(), in_part);
    }
  }
  if (spot && copy_.paint(p, *spot, [this](int d, int f) { return face_key(d, f); })) return;
  p.drawPixmap(at, plate_);
  if (caption_.isEmpty()) return;
  if (!copyable_ && head_width_ > 0 && paint_with_head(p, at, shared)) return;
  paint_caption(p, QPointF(at), false, pen);
  // Read back only where the ink of its glyphs lies in the box too.
  if (spot && copy_.wanted() && face_rect().contains(ink_rect())) copy_.drawn(p, *spot);
}

FaceKey BoxFace::face_key(int dpr, int format) const {
  return {plate_.cacheKey(),
          caption_,
          std::bit_cast<std::uint64_t>(caption_pos_.x()),
          std::bit_cast<std::uint64_t>(caption_pos_.y()),
          caption_colour_.rgba(),
          scaled_font_,
          dpr,
          format};
}

QRect BoxFace::ink_rect() const {
  // The glyphs' own boxes, kerning aside, on either path: the plain one does
  // not make the shaper's tables.
  const QFontMetricsF metrics(caption_text_.shaped() ? scaled_font_ : unshaped(scaled_font_));
  const QRectF ink =
      metrics.tightBoundingRect(caption_).translated(caption_pos_ + QPointF(0, metrics.ascent()));
  return ink.toAlignedRect().adjusted(-1, -1, 1, 1);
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
