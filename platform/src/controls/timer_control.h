#pragma once

// Timer: raises Timer every Interval milliseconds while Interval > 0 and
// Enabled; Interval 0 stops it. Its widget is never shown.

#include <QTimer>
#include <QWidget>

#include "controls/control_base.h"

namespace platform::detail {

class TimerControl : public QWidget, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_TIMER_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit TimerControl(QWidget* parent);

  FORMRT_TIMER_PROPERTIES(FORM_ACCESSORS)
  // Its kind's table (FORMRT_TIMER_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();
  // Its place is a value only: the widget never shows, and stays where it was made.
  void update_geometry() override {}
  void apply_scale() override {}

 protected:
  void show_visible(bool& field, const bool& v) override;
  void enable(bool& field, const bool& v) override;

 private:
  void restart_with(int& field, const int& v);
  void restart();

  FORMRT_TIMER_PROPERTIES(FORM_FIELD)
  QTimer timer_;
};

}  // namespace platform::detail
