#pragma once

// Scroll bar. Value holds whatever a program writes, also outside Min..Max: the
// range bounds only the user's arrows and dragging, and the slider shows the
// value clamped to it. Min, Max, SmallChange and LargeChange are kept within
// kScrollRange (number_ranges.h), the steps as their magnitude. A write of a
// new Value raises Change before it returns; the user's changes raise Change
// too, and MouseUp follows the release of a button over the bar.

#include <QScrollBar>

#include "control_base.h"

// Min, Max, SmallChange and LargeChange are kept within kScrollRange; the
// steps read back as the bar keeps them (their magnitude).
#define SCROLL_BAR_PROPERTIES(X)                        \
  X(Min, min_value, int, 0, set_bound)                  \
  X(Max, max_value, int, 32767, set_bound)              \
  X(SmallChange, small_change, int, 1, set_single_step) \
  X(LargeChange, large_change, int, 1, set_page_step)   \
  X(Value, held_value, int, 0, hold_value)              \
  X(Orientation, orientation_code, int, 0, orient) /* 1 vertical */

namespace platform::detail {

class ScrollBarControl : public QScrollBar, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  SCROLL_BAR_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit ScrollBarControl(QWidget* parent);

  SCROLL_BAR_PROPERTIES(FORM_ACCESSORS)

 protected:
  void reset_kind(const LayoutGiven& given) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void set_bound(int& field, const int& v);
  void set_single_step(int& field, const int& v);
  void set_page_step(int& field, const int& v);
  void hold_value(int& field, const int& v);
  void orient(int& field, const int& v);
  void sync_slider();
  void step_from_held(int action);

  SCROLL_BAR_PROPERTIES(FORM_FIELD)
  bool syncing_ = false;
};

}  // namespace platform::detail
