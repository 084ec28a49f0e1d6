/*
 * Drives one QTimer from two fields: a write of the interval or of Enabled stores the value and
 * then calls restart, which reads both fields together and starts or stops the timer.
 */
#include "controls/timer_control.h"

namespace platform::detail {

FORM_DEFINE_ROWS(TimerControl, FORMRT_TIMER_ROWS(FORM_ROW))

TimerControl::TimerControl(QWidget* parent) : QWidget(parent), ControlBase(this) {
  hide();
  connect(&timer_, &QTimer::timeout, this, [this] { raise_event(Event::Timer); });
}

void TimerControl::restart_with(int& field, const int& v) {
  field = v;
  restart();
}

void TimerControl::show_visible(bool& field, const bool& v) {
  // Kept as a value only: a timer has nothing to show.
  field = v;
}

void TimerControl::enable(bool& field, const bool& v) {
  ControlBase::enable(field, v);
  restart();
}

void TimerControl::restart() {
  if (interval_ms_ > 0 && enabled()) {
    // On a timer already running this begins a full interval again.
    timer_.start(interval_ms_);
  } else {
    timer_.stop();
  }
}

}  // namespace platform::detail
