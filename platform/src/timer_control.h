#pragma once

// Timer: raises Timer every Interval milliseconds while Interval > 0 and
// Enabled; Interval 0 stops it. Its widget is never shown.

#include <QTimer>
#include <QWidget>

#include "control_base.h"

namespace platform::detail {

class TimerControl : public QWidget, public ControlBase {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE setLeft)
  Q_PROPERTY(int Top READ Top WRITE setTop)
  Q_PROPERTY(int Width READ Width WRITE setWidth)
  Q_PROPERTY(int Height READ Height WRITE setHeight)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisibleProp)
  Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProp)
  Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)
  Q_PROPERTY(QString Parent READ Parent)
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
