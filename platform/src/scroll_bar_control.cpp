#include "scroll_bar_control.h"

#include <QMouseEvent>
#include <algorithm>

#include "number_ranges.h"

namespace platform::detail {

ScrollBarControl::ScrollBarControl(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), ControlBase(this) {
  setRange(min_, max_);
  setSingleStep(1);
  setPageStep(1);
  connect(this, &QAbstractSlider::valueChanged, this, [this](int v) {
    if (syncing_ || v == value_) return;
    value_ = v;  // the user's step or drag
    raise_event(Event::Change);
  });
  connect(this, &QAbstractSlider::actionTriggered, this,
          [this](int action) { step_from_held(action); });
}

// A value a program wrote outside the range (1899 below 1900) is shown at the
// range's end; an arrow or page step of the user starts from the value held,
// as the program's value is the one the user sees in its fields, and the step
// that would lead further away from the range does nothing.
void ScrollBarControl::step_from_held(int action) {
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (value_ >= lo && value_ <= hi) return;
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
  if ((value_ < lo && step < 0) || (value_ > hi && step > 0)) return;
  const int target =
      static_cast<int>(std::clamp<long long>(static_cast<long long>(value_) + step, lo, hi));
  syncing_ = true;
  setSliderPosition(target);
  syncing_ = false;
  if (target == value_) return;
  value_ = target;
  raise_event(Event::Change);
}

void ScrollBarControl::setMin(int v) {
  min_ = kScrollRange.clamp(v);
  sync_slider();
}

void ScrollBarControl::setMax(int v) {
  max_ = kScrollRange.clamp(v);
  sync_slider();
}

// Qt keeps the magnitude of a step; the range bounds it so that its sum with
// the span of Min to Max stays inside what Qt's style computes with.
void ScrollBarControl::setSmallChange(int v) {
  setSingleStep(kScrollRange.clamp(v));
}

void ScrollBarControl::setLargeChange(int v) {
  setPageStep(kScrollRange.clamp(v));
}

void ScrollBarControl::setValueProp(int v) {
  if (v == value_) return;
  value_ = v;
  sync_slider();
  raise_event(Event::Change);
}

void ScrollBarControl::sync_slider() {
  syncing_ = true;
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  setRange(lo, hi);
  setValue(std::clamp(value_, lo, hi));
  syncing_ = false;
}

void ScrollBarControl::mouseReleaseEvent(QMouseEvent* e) {
  QScrollBar::mouseReleaseEvent(e);
  if (rect().contains(e->position().toPoint())) {
    raise_event(Event::MouseUp,
                mouse_args(e->button(), e->buttons(), e->modifiers(), e->position()));
  }
}

}  // namespace platform::detail
