#include "controls/scroll_bar_control.h"

#include <QMouseEvent>
#include <algorithm>

#include "base/number_ranges.h"

namespace platform::detail {

FORM_DEFINE_ROWS(ScrollBarControl, FORMRT_SCROLL_BAR_ROWS(FORM_ROW))

ScrollBarControl::ScrollBarControl(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), ControlBase(this) {
  setRange(min_value_, max_value_);
  setSingleStep(small_change_);
  setPageStep(large_change_);
  connect(this, &QAbstractSlider::valueChanged, this, [this](int v) {
    if (syncing_ || v == held_value_) return;
    held_value_ = v;  // the user's step or drag
    field_changed_by_user();
    raise_event(Event::Change);
  });
  connect(this, &QAbstractSlider::actionTriggered, this,
          [this](int action) { step_from_held(action); });
}

void ScrollBarControl::release_kind() {
  // A slider still held lets go before the properties go back: its release
  // may move the value.
  if (isSliderDown()) setSliderDown(false);
  setRepeatAction(SliderNoAction);
}

// A value a program wrote outside the range (1899 below 1900) is shown at the
// range's end; an arrow or page step of the user starts from the value held,
// as the program's value is the one the user sees in its fields, and the step
// that would lead further away from the range does nothing.
void ScrollBarControl::step_from_held(int action) {
  const int lo = std::min(min_value_, max_value_), hi = std::max(min_value_, max_value_);
  if (held_value_ >= lo && held_value_ <= hi) return;
  int step = 0;
  switch (action) {
    case SliderSingleStepAdd:
      step = singleStep();
      break;
    case SliderSingleStepSub:
      step = -singleStep();
      break;
    case SliderPageStepAdd:
      step = pageStep();
      break;
    case SliderPageStepSub:
      step = -pageStep();
      break;
    default:
      return;
  }
  // From outside the range an arrow moves toward it, never away from it.
  if ((held_value_ < lo && step < 0) || (held_value_ > hi && step > 0)) return;
  const int target =
      static_cast<int>(std::clamp<long long>(static_cast<long long>(held_value_) + step, lo, hi));
  syncing_ = true;
  setSliderPosition(target);
  syncing_ = false;
  if (target == held_value_) return;
  held_value_ = target;
  field_changed_by_user();
  raise_event(Event::Change);
}

void ScrollBarControl::set_bound(int& field, const int& v) {
  field = kScrollRange.clamp(v);
  sync_slider();
}

// Qt keeps the magnitude of a step; the range bounds it so that its sum with
// the span of Min to Max stays inside what Qt's style computes with.
void ScrollBarControl::set_single_step(int& field, const int& v) {
  setSingleStep(kScrollRange.clamp(v));
  field = singleStep();
}

void ScrollBarControl::set_page_step(int& field, const int& v) {
  setPageStep(kScrollRange.clamp(v));
  field = pageStep();
}

void ScrollBarControl::hold_value(int& field, const int& v) {
  if (v == field) return;
  field = v;
  sync_slider();
  raise_event(Event::Change);
}

void ScrollBarControl::orient(int& field, const int& v) {
  field = v == 1 ? 1 : 0;
  setOrientation(field == 1 ? Qt::Vertical : Qt::Horizontal);
}

void ScrollBarControl::sync_slider() {
  syncing_ = true;
  const int lo = std::min(min_value_, max_value_), hi = std::max(min_value_, max_value_);
  setRange(lo, hi);
  setValue(std::clamp(held_value_, lo, hi));
  syncing_ = false;
}

void ScrollBarControl::mouseReleaseEvent(QMouseEvent* e) {
  QScrollBar::mouseReleaseEvent(e);
  if (rect().contains(e->position().toPoint())) {
    raise_event(Event::MouseUp,
                mouse_args(e->button(), e->buttons(), e->modifiers(), e->position()));
  }
}

std::optional<ControlBase::ValueRange> ScrollBarControl::accessible_range() const {
  return ValueRange{held_value_, std::min(min_value_, max_value_), std::max(min_value_, max_value_),
                    small_change_};
}

}  // namespace platform::detail
