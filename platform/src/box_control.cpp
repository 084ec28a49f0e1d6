// The Box's properties: its construction and what each write does.

#include "box_control.h"

#include "font_text.h"

namespace platform::detail {

BoxControl::BoxControl(QWidget* parent) : QWidget(parent) {
  if (auto caption = parse_font(font_text_)) caption_font_ = caption->font;
  if (auto icon = parse_font(iconfont_)) {
    icon_font_ = icon->font;
    icon_family_available_ = icon->family_available;
  }
  static_text_.setTextFormat(Qt::PlainText);
  // The plate covers every pixel, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

BoxControl::~BoxControl() = default;

void BoxControl::set_scale(qreal scale) {
  if (!(scale > 0) || scale == scale_) {
    return;
  }
  scale_ = scale;
  dirty_ = fonts_dirty_ = text_dirty_ = look_dirty_ = true;
  update();
}

void BoxControl::take_caption_font(QString& field, const QString& text) {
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
  update();
}

void BoxControl::take_icon_font(QString& field, const QString& text) {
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
  update();
}

}  // namespace platform::detail
