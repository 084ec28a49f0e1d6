#pragma once

// Timer: raises Timer every Interval milliseconds while Interval > 0 and
// Enabled; Interval 0 stops it. Its widget is never shown.

#include <QTimer>
#include <QWidget>

#include "control_base.h"

#define TIMER_PROPERTIES(X) X(Interval, interval_ms, int, 0, restart_with)

namespace platform::detail {

class TimerControl : public QWidget, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  TIMER_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit TimerControl(QWidget* parent);

  TIMER_PROPERTIES(FORM_ACCESSORS)
  // Its place is a value only: the widget never shows, and stays where it was made.
  void update_geometry() override {}
  void apply_scale() override {}

 protected:
  void reset_kind(const LayoutGiven& given) override { TIMER_PROPERTIES(FORM_RESET) }
  void show_visible(bool& field, const bool& v) override;
  void enable(bool& field, const bool& v) override;

 private:
  void restart_with(int& field, const int& v);
  void restart();

  TIMER_PROPERTIES(FORM_FIELD)
  QTimer timer_;
};

}  // namespace platform::detail
