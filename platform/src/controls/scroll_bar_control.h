#pragma once

// Scroll bar. Value holds whatever a program writes, also outside Min..Max: the
// range bounds only the user's arrows and dragging, and the slider shows the
// value clamped to it. Min, Max, SmallChange and LargeChange are kept within
// kScrollRange (number_ranges.h), the steps as their magnitude. A write of a
// new Value raises Change before it returns; the user's changes raise Change
// too, and MouseUp follows the release of a button over the bar.

#include <QScrollBar>

#include "controls/control_base.h"

namespace platform::detail {

class ScrollBarControl : public QScrollBar, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_SCROLL_BAR_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit ScrollBarControl(QWidget* parent);

  FORMRT_SCROLL_BAR_PROPERTIES(FORM_ACCESSORS)
  // Its kind's table (FORMRT_SCROLL_BAR_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();

  QAccessible::Role accessible_role() const override { return QAccessible::ScrollBar; }
  QString accessible_value() const override { return QString::number(held_value_); }
  std::optional<ValueRange> accessible_range() const override;
  void set_accessible_value(int value) override { set_held_value(value); }

 protected:
  void release_kind() override;
  // The slider shows what the fields hold: the user's steps and drags are
  // taken into Value as they come.
  bool kind_reset_keeps_shown(int) const override { return true; }
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void set_bound(int& field, const int& v);
  void set_single_step(int& field, const int& v);
  void set_page_step(int& field, const int& v);
  void hold_value(int& field, const int& v);
  void orient(int& field, const int& v);
  void sync_slider();
  void step_from_held(int action);

  FORMRT_SCROLL_BAR_PROPERTIES(FORM_FIELD)
  bool syncing_ = false;
};

}  // namespace platform::detail
