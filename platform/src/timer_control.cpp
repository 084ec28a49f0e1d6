#include "timer_control.h"

namespace platform::detail {

TimerControl::TimerControl(QWidget* parent) : QWidget(parent), ControlBase(this) {
  hide();
  connect(&timer_, &QTimer::timeout, this, [this] { raise_event(Event::Timer); });
}

void TimerControl::setInterval(int v) {
  interval_ = v;
  restart();
}

void TimerControl::setVisibleProp(bool v) {
  // Kept as a value only: a timer has nothing to show.
  store_visible(v);
}

void TimerControl::setEnabledProp(bool v) {
  ControlBase::setEnabledProp(v);
  restart();
}

void TimerControl::restart() {
  if (interval_ > 0 && Enabled()) {
    timer_.start(interval_);
  } else {
    timer_.stop();
  }
}

}  // namespace platform::detail
