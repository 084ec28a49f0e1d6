#pragma once

// Timer: raises Timer every Interval milliseconds while Interval > 0 and
// Enabled; Interval 0 stops it. Its widget is never shown.

#include <QTimer>
#include <QWidget>

#include "control_base.h"

namespace platform::detail {

class TimerControl : public QWidget, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  Q_PROPERTY(int Interval READ Interval WRITE setInterval)

 public:
  explicit TimerControl(QWidget* parent);

  int Interval() const { return interval_; }
  void setInterval(int v);
  void setVisibleProp(bool v) override;
  void setEnabledProp(bool v) override;
  void apply_scale() override {}

 private:
  void restart();

  QTimer timer_;
  int interval_ = 0;
};

}  // namespace platform::detail
