#include "controls/control_base.h"

#include <QWidget>
#include <bit>
#include <cmath>

#include "base/colour.h"
#include "base/font_text.h"
#include "base/notify_accessibility.h"
#include "base/number_ranges.h"
#include "box/box_caption_cache.h"
#include "controls/control_context.h"
#include "controls/kinds.h"

namespace platform::detail {

// Clamped here, as they come in, so that update_geometry's sums of a place and a
// size cannot overflow and Qt never sees an edge beyond an int.
void ControlBase::place_at(int& field, const int& value) {
  field = kPlaceRange.clamp(value);
  update_geometry();
}

void ControlBase::size_to(int& field, const int& value) {
  field = kPlaceRange.clamp(value);
  update_geometry();
}

void ControlBase::show_visible(bool& field, const bool& value) {
  field = value;
  if (form_ != nullptr && form_->hold_visible(*this)) return;
  view_->set_shown(value);
}

void ControlBase::apply_visible() {
  visibility_pending_ = false;
  if (view_->hidden() == visible_) view_->set_shown(visible_);
}

void ControlBase::show_tool_tip_text(QString& field, const QString& value) {
  field = value;
  view_->set_tool_tip(value);
}

void ControlBase::tell_name(QString& field, const QString& value) {
  if (field == value) return;
  field = value;
  if (!describing_) notify_accessibility(object_, QAccessible::NameChanged);
}

void ControlBase::tell_description(QString& field, const QString& value) {
  if (field == value) return;
  field = value;
  if (!describing_) notify_accessibility(object_, QAccessible::DescriptionChanged);
}

void ControlBase::describe() {
  if (describing_ || !handled(Event::Describe)) return;
  describing_ = true;
  raise_event(Event::Describe);
  describing_ = false;
}

void ControlBase::describe_again() {
  if (!handled(Event::Describe)) return;
  const QString name = accessible_name_;
  const QString description = accessible_description_;
  const bool selected = reads_selected();
  describe();
  if (name != accessible_name_) notify_accessibility(object_, QAccessible::NameChanged);
  if (description != accessible_description_) {
    notify_accessibility(object_, QAccessible::DescriptionChanged);
  }
  if (selected != reads_selected()) {
    QAccessible::State changed;
    changed.selected = true;
    notify_state_change(object_, changed);
  }
}

void ControlBase::take_tab_focus(Qt::FocusReason reason) {
  if (QWidget* w = view_->widget()) w->setFocus(reason);
}

bool ControlBase::form_marks_focus() const {
  return form_ != nullptr && form_->marks_focus();
}

bool ControlBase::handled(Event event) const {
  return form_ != nullptr && form_->handles(id_, event);
}

bool ControlBase::outside_window() const {
  const auto in_window = view_->rect_in_window();
  if (!in_window) return false;
  const QWidget* window = view_->widget() != nullptr ? view_->widget()->window()
                          : form_ != nullptr         ? form_->window_widget()
                                                     : nullptr;
  return window != nullptr && !window->rect().intersects(*in_window);
}

void ControlBase::enable(bool& field, const bool& value) {
  field = value;
  // Disabling moves the focus, which must see the visibility written before.
  if (form_ != nullptr) form_->window_in_sync();
  view_->set_enabled(value);
}

void ControlBase::end_build() {
  building_ = false;
  apply_scale();
}

// Here, where the control is known: kinds.h only names it.
void PropertyDef::write(ControlBase& control, const void* value) const {
  const ControlBase::RowWrite marked(control, slot);
  write_value(control, value);
}

std::uint64_t ControlBase::reset(const Kind& kind, std::uint64_t given, std::uint64_t examined) {
  building_ = true;
  visibility_pending_ = false;
  release_kind();
  // Through each row's own write, so that the widget follows as for any write;
  // a row the layout gives is left to the layout's write that follows.
  std::uint64_t owed = 0;
  for (std::uint64_t rest = examined & ~given; rest != 0; rest &= rest - 1) {
    const auto slot = static_cast<std::size_t>(std::countr_zero(rest));
    if (slot >= kind.properties.size()) break;
    const PropertyDef& def = kind.properties[slot];
    if (def.row == nullptr) continue;
    const void* initial = def.initial;
    if (def.row->holds(*this, initial)) continue;
    if (kind_defers(def.slot)) {
      owed |= std::uint64_t{1} << def.slot;
    } else {
      def.row->write(*this, initial);
    }
  }
  reset_kind();
  shows_its_fields_ = true;
  // A colour written, even the default, is the widget's own; a new widget has
  // none and takes its form's. The layout then paints its own again. Left as
  // they are, the colours the layout gave paint the same.
  if (look_written_) {
    look_written_ = false;
    shows_its_fields_ = false;
    if (QWidget* w = view_->widget()) {
      if (w->testAttribute(Qt::WA_SetPalette)) w->setPalette(QPalette());
      w->setAutoFillBackground(false);
    }
  }
  return owed;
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

EventArgs mouse_event_args(Qt::MouseButton button, Qt::MouseButtons buttons,
                           Qt::KeyboardModifiers modifiers, QPointF at) {
  EventArgs a;
  a.button = static_cast<std::int16_t>(button != Qt::NoButton ? int(button) : int(buttons) & 7);
  a.shift = shift_code(modifiers);
  a.x = static_cast<std::int32_t>(std::floor(at.x()));
  a.y = static_cast<std::int32_t>(std::floor(at.y()));
  return a;
}

qreal ControlBase::scale() const noexcept {
  return form_ ? form_->scale() : 1.0;
}

void ControlBase::update_geometry() {
  if (building_) return;
  const qreal s = scale();
  // Round the edges, not the sizes, so that neighbours stay neighbours when scaled.
  const int x0 = static_cast<int>(std::lround(layout_left_ * s));
  const int y0 = static_cast<int>(std::lround(layout_top_ * s));
  const int x1 = static_cast<int>(std::lround((layout_left_ + layout_width_) * s));
  const int y1 = static_cast<int>(std::lround((layout_top_ + layout_height_) * s));
  // Controls on the form itself move with its scaled content; those on a panel
  // are placed inside it.
  const QPoint origin =
      parent_name_.isEmpty() && form_ != nullptr ? form_->content_origin() : QPoint();
  const QRect place(x0 + origin.x(), y0 + origin.y(), std::max(0, x1 - x0), std::max(0, y1 - y0));
  QWidget* w = view_->widget();
  if (w == nullptr || w->isWindow()) {
    view_->place(place);
    return;
  }
  const QRect before = w->geometry();
  view_->place(place);
  // A box built after it may lie over it now, or no longer.
  if (w->geometry() == before) return;
  if (auto* container = dynamic_cast<ControlBase*>(w->parentWidget())) {
    container->child_placed();
  }
}

EventArgs ControlBase::raise_event(Event event, EventArgs args) const {
  if (form_ != nullptr) form_->dispatch(id_, event, args);
  return args;
}

EventArgs ControlBase::mouse_args(Qt::MouseButton button, Qt::MouseButtons buttons,
                                  Qt::KeyboardModifiers modifiers, QPointF local) const {
  return mouse_event_args(button, buttons, modifiers, local / scale());
}

void ControlBase::take_font(QString& field, const QString& text) {
  field = text;
  if (!building_) look_written_ = true;
  if (text.trimmed().isEmpty()) {
    if (has_font_) view_->set_font(nullptr);  // inherit the form's font again
    has_font_ = false;
    font_applied_ = false;
    font_ = QFont();
    return;
  }
  if (auto f = parse_font(text)) {
    has_font_ = true;
    font_ = f->font;
  }
  if (has_font_ && !building_) apply_font();
}

QFont ControlBase::scaled_font() const {
  QFont f = font_;
  const qreal s = scale();
  if (s != 1.0) f.setPointSizeF(font_.pointSizeF() * s);
  return f;
}

bool ControlBase::takes_plain_font(const QFont& font, const QString& text) {
  // The face and its pairs are the cache's, found once per font: a label or
  // text box asks at every new text.
  CaptionCache& cache = caption_cache();
  const bool alike = cache.lays_out_unkerned(font, text);
  return draws_kerned(font, text, cache.kerning_for(font), alike) || alike;
}

void ControlBase::apply_font() {
  if (!has_font_) return;  // the form's font, which the form scales
  QFont f = scaled_font();
  std::optional<QString> text = laid_out_text();
  if (font_applied_ && text == applied_text_ && f == applied_font_) return;
  const bool plain = text && takes_plain_font(f, *text);
  // A new text in the same font changes the widget's only where it changes
  // whether the plain path's font draws it.
  const bool same = font_applied_ && f == applied_font_ && plain == unshaped_;
  applied_font_ = f;
  applied_text_ = std::move(text);
  font_applied_ = true;
  unshaped_ = plain;
  if (same) return;
  if (plain) f = unshaped(f);
  view_->set_font(&f);
}

void ControlBase::laid_out_text_changed() {
  if (!building_) apply_font();
}

void ControlBase::paint_fore_color(std::uint32_t& field, const std::uint32_t& colour) {
  field = colour;
  if (look_ != nullptr) set_palette_colour(look_->fore_role, colour);
}

void ControlBase::paint_back_color(std::uint32_t& field, const std::uint32_t& colour) {
  field = colour;
  if (look_ == nullptr) return;
  set_palette_colour(look_->back_role, colour, look_->fills_back);
}

void ControlBase::align_text(int& field, const int& alignment) {
  field = alignment;
  if (look_ == nullptr) return;
  const Qt::Alignment h = alignment == 1   ? Qt::AlignRight
                          : alignment == 2 ? Qt::AlignHCenter
                                           : Qt::AlignLeft;
  if (QWidget* w = view_->widget()) look_->set_alignment(w, h | look_->vertical);
  laid_out_text_changed();
}

void ControlBase::set_palette_colour(QPalette::ColorRole role, std::uint32_t colour, bool fill) {
  if (!building_) look_written_ = true;
  view_->set_colour(role, to_qcolor(colour), fill);
}

}  // namespace platform::detail
