// The Box's properties: its construction and what each write does; and the
// Box with a widget of its own.

#include "box_control.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>

#include "font_text.h"

namespace platform::detail {

// The default font texts are parsed here because the take_ functions return early on a text equal
// to the field; a text that fails to parse leaves its font members as initialised.
BoxFace::BoxFace() {
  if (auto caption = parse_font(font_text_)) caption_font_ = caption->font;
  if (auto icon = parse_font(iconfont_)) {
    icon_font_ = icon->font;
    icon_family_available_ = icon->family_available;
  }
  // Markup in a caption is shown as typed, not interpreted.
  static_text_.setTextFormat(Qt::PlainText);
}

BoxFace::~BoxFace() = default;

void BoxFace::reset_face(const LayoutGiven& given) {
  FORMRT_BOX_PROPERTIES(FORM_RESET)
}

void BoxFace::set_scale(qreal scale) {
  // Written as a negation so that NaN is turned away along with zero and negatives; an equal scale
  // costs no repaint.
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
  // Text that does not parse changes nothing: the field, the font and the dirty flags stay as they
  // were.
  if (!resolved) {
    return;
  }
  field = text;
  caption_font_ = resolved->font;
  dirty_ = fonts_dirty_ = text_dirty_ = true;
  repaint_face();
}

// Works as take_caption_font does, but also records whether the icon family is available and marks
// the look dirty.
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

BoxControl::BoxControl(QWidget* parent) : QWidget(parent) {
  // The plate covers every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

BoxControl::~BoxControl() = default;

void BoxControl::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  paint_face(p);
}

void BoxControl::resizeEvent(QResizeEvent* event) {
  face_resized(event->size());
  QWidget::resizeEvent(event);
}

void BoxControl::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
      palette_changed();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

}  // namespace platform::detail
