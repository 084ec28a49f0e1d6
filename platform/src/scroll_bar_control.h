#pragma once

// Scroll bar. Value holds whatever a program writes, also outside Min..Max: the
// range bounds only the user's arrows and dragging, and the slider shows the
// value clamped to it. Min, Max, SmallChange and LargeChange are kept within
// kScrollRange (number_ranges.h), the steps as their magnitude. A write of a
// new Value raises Change before it returns; the user's changes raise Change
// too, and MouseUp follows the release of a button over the bar.

#include <QScrollBar>

#include "control_base.h"

namespace platform::detail {

class ScrollBarControl : public QScrollBar, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  Q_PROPERTY(int Min READ Min WRITE setMin)
  Q_PROPERTY(int Max READ Max WRITE setMax)
  Q_PROPERTY(int SmallChange READ SmallChange WRITE setSmallChange)
  Q_PROPERTY(int LargeChange READ LargeChange WRITE setLargeChange)
  Q_PROPERTY(int Value READ Value WRITE setValueProp)
  Q_PROPERTY(int Orientation READ OrientationProp WRITE setOrientationProp)

 public:
  explicit ScrollBarControl(QWidget* parent);

  int Min() const { return min_; }
  void setMin(int v);
  int Max() const { return max_; }
  void setMax(int v);
  int SmallChange() const { return singleStep(); }
  void setSmallChange(int v);
  int LargeChange() const { return pageStep(); }
  void setLargeChange(int v);
  int Value() const { return value_; }
  void setValueProp(int v);
  int OrientationProp() const { return orientation() == Qt::Vertical ? 1 : 0; }
  void setOrientationProp(int v) { setOrientation(v == 1 ? Qt::Vertical : Qt::Horizontal); }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void sync_slider();
  void step_from_held(int action);

  int min_ = 0;
  int max_ = 32767;
  int value_ = 0;
  bool syncing_ = false;
};

}  // namespace platform::detail
