#include "control_base.h"

#include <QWidget>
#include <cmath>

#include "colour.h"
#include "font_text.h"
#include "form_instance.h"
#include "number_ranges.h"

namespace platform::detail {

// Clamped here, as they come in, so that update_geometry's sums of a place and a
// size cannot overflow and Qt never sees an edge beyond an int.
void ControlBase::setLeft(int v) {
  left_ = kPlaceRange.clamp(v);
  update_geometry();
}
void ControlBase::setTop(int v) {
  top_ = kPlaceRange.clamp(v);
  update_geometry();
}
void ControlBase::setWidth(int v) {
  width_ = kPlaceRange.clamp(v);
  update_geometry();
}
void ControlBase::setHeight(int v) {
  height_ = kPlaceRange.clamp(v);
  update_geometry();
}

void ControlBase::setVisibleProp(bool v) {
  visible_ = v;
  if (form_ != nullptr && form_->defer_visibility(this)) return;
  self_->setVisible(v);
}

void ControlBase::apply_visible() {
  visibility_pending_ = false;
  if (self_->isHidden() == visible_) self_->setVisible(visible_);
}

void ControlBase::setToolTipText(const QString& v) {
  tooltip_ = v;
  self_->setToolTip(v);
}

void ControlBase::setEnabledProp(bool v) {
  enabled_ = v;
  // Disabling moves the focus, which must see the visibility written before.
  if (form_ != nullptr) form_->apply_visibility();
  self_->setEnabled(v);
}

void ControlBase::end_build() {
  building_ = false;
  apply_scale();
}

void ControlBase::apply_scale() {
  update_geometry();
  if (has_font_) apply_font();
}

std::int16_t shift_code(Qt::KeyboardModifiers m) noexcept {
  std::int16_t code = 0;
  if (m & Qt::ShiftModifier) code |= 1;
  if (m & Qt::ControlModifier) code |= 2;
  if (m & Qt::AltModifier) code |= 4;
  return code;
}

qreal ControlBase::scale() const noexcept {
  return form_ ? form_->scale() : 1.0;
}

void ControlBase::update_geometry() {
  if (building_) return;
  const qreal s = scale();
  // Round the edges, not the sizes, so that neighbours stay neighbours when scaled.
  const int x0 = static_cast<int>(std::lround(left_ * s));
  const int y0 = static_cast<int>(std::lround(top_ * s));
  const int x1 = static_cast<int>(std::lround((left_ + width_) * s));
  const int y1 = static_cast<int>(std::lround((top_ + height_) * s));
  // Controls on the form itself move with its scaled content; those on a panel
  // are placed inside it.
  const QPoint origin =
      parent_name_.isEmpty() && form_ != nullptr ? form_->content_origin() : QPoint();
  self_->setGeometry(x0 + origin.x(), y0 + origin.y(), std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void ControlBase::raise_event(Event event, EventArgs args) const {
  if (form_ != nullptr) form_->dispatch(id_, event, args);
}

EventArgs ControlBase::mouse_args(Qt::MouseButton button, Qt::MouseButtons buttons,
                                  Qt::KeyboardModifiers modifiers, QPointF local) const {
  EventArgs a;
  a.button = static_cast<std::int16_t>(button != Qt::NoButton ? int(button) : int(buttons) & 7);
  a.shift = shift_code(modifiers);
  const qreal s = scale();
  a.x = static_cast<std::int32_t>(std::floor(local.x() / s));
  a.y = static_cast<std::int32_t>(std::floor(local.y() / s));
  return a;
}

void ControlBase::set_own_font(const QString& text) {
  font_text_ = text;
  if (text.trimmed().isEmpty()) {
    if (has_font_) self_->setFont(QFont());  // inherit the form's font again
    has_font_ = false;
    font_ = QFont();
    return;
  }
  if (auto f = parse_font(text)) {
    has_font_ = true;
    font_ = f->font;
  }
  if (has_font_ && !building_) apply_font();
}

void ControlBase::apply_font() {
  if (!has_font_) return;  // the form's font, which the form scales
  QFont f = font_;
  const qreal s = scale();
  if (s != 1.0) f.setPointSizeF(font_.pointSizeF() * s);
  self_->setFont(f);
}

void ControlBase::set_palette_colour(QPalette::ColorRole role, std::uint32_t colour) {
  QPalette p = self_->palette();
  p.setColor(role, to_qcolor(colour));
  self_->setPalette(p);
}

}  // namespace platform::detail
