// Where a Box's icon and caption go within its face, and the fonts they are
// laid out in at the form's scale.

#include <QFontMetricsF>
#include <algorithm>

#include "box/box_face.h"

#include "box/box_caption_cache.h"
#include "box/box_glyphs.h"

namespace platform::detail {

namespace {

// The layouts' font sizes are points on a 96 dpi screen, where a form unit is a
// pixel; 4/3 pixels per point keeps text in proportion to the form here too.
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;

// Where something of `size` starts between `start` and `end` by an alignment
// of the layouts: 0 at the start, 2 at the end, anything else centred.
qreal aligned(int alignment, qreal start, qreal end, qreal centre, qreal size) {
  if (alignment == 0) return start;
  if (alignment == 2) return end - size;
  return centre - size / 2;
}

}  // namespace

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
  caption_text_ = caption_cache().find(scaled_font_, caption_);
  text_size_ = caption_.isEmpty() ? QSizeF() : caption_text_.size();
  text_dirty_ = false;
}

QSizeF BoxFace::icon_size() const {
  if (icon_from_font()) {
    const QFontMetricsF metrics(scaled_icon_font_);
    return QSizeF(metrics.horizontalAdvance(glyph_text(iconcharcode_)), metrics.height());
  }
  if (has_drawn_glyph(iconcharcode_)) {
    const qreal side = icon_font_.pointSizeF() * scale_ * kPixelsPerPoint;
    return QSizeF(side, side);
  }
  return {};
}

// Places the icon in `content` and takes its room from `text_area`; gives the
// icon's left edge. A centred icon goes before a caption, and the two are
// centred together (`text_h` then becomes 0: the caption follows the icon).
qreal BoxFace::place_icon(const QRectF& content, QSizeF icon, QRectF& text_area, int& text_h) {
  const qreal gap = 4 * scale_;
  const qreal pad = iconpaddingx_ * scale_;
  if (iconalignmenth_ == 0) {
    const qreal x = content.left() + pad;
    text_area.setLeft(std::max(text_area.left(), x + icon.width() + gap));
    return x;
  }
  if (iconalignmenth_ == 2) {
    const qreal x = content.right() - pad - icon.width();
    text_area.setRight(std::min(text_area.right(), x - gap));
    return x;
  }
  if (caption_.isEmpty()) return content.center().x() - icon.width() / 2;
  const qreal group = icon.width() + gap + text_size_.width();
  const qreal x = content.center().x() - group / 2;
  text_area.setLeft(x + icon.width() + gap);
  text_h = 0;
  return x;
}

void BoxFace::place_caption(const QRectF& text_area, int text_h) {
  caption_pos_ = QPointF(aligned(text_h, text_area.left(), text_area.right(),
                                 text_area.center().x(), text_size_.width()),
                         aligned(captionalignmentv_, text_area.top(), text_area.bottom(),
                                 text_area.center().y(), text_size_.height()));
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
  const QSizeF icon = icon_size();
  icon_rect_ = QRectF();
  QRectF text_area = content.adjusted(text_pad, text_pad, -text_pad, -text_pad);
  int text_h = captionalignmenth_;
  if (!icon.isEmpty()) {
    const qreal x = place_icon(content, icon, text_area, text_h);
    const qreal y = aligned(iconalignmentv_, content.top() + text_pad, content.bottom() - text_pad,
                            content.center().y(), icon.height());
    icon_rect_ = QRectF(QPointF(x, y), icon);
  }
  place_caption(text_area, text_h);
}

}  // namespace platform::detail
