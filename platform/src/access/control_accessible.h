#pragma once

// The interface of every control with a widget of its own: what the role
// needs of it is read from the control itself, so that assistive technology
// and the program see the same control. A canvas has its boxes among its
// children. A control that is a line edit (a text box) reads as text too, as
// Qt's own line edit does: what it shows ("05/04/2023" for the held
// 05042023), its caret and its selection, so that a screen reader speaks the
// field's content, not only its name.

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include "access/control_reading.h"

class QLineEdit;

namespace platform::detail {

class ControlAccessible : public ControlReading<QAccessibleWidget>,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
 public:
  ControlAccessible(QWidget* widget, ControlBase& control)
      : ControlReading(control, widget, control.accessible_role()) {}

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QAccessible::Role role() const override {
    return reads_as_frame_ ? QAccessible::Window : ControlReading::role();
  }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // The value and range of a control that has them; a value written is
  // clamped into the range, as the user's own gestures would leave it.
  QVariant currentValue() const override { return range().value; }
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override { return range().maximum; }
  QVariant minimumValue() const override { return range().minimum; }
  QVariant minimumStepSize() const override { return range().step; }

  // The text of a line edit, as it shows it. Offered only where line() is one.
  using ControlReading::text;
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override;
  void setSelection(int, int start, int end) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override;

  // Tells assistive technology that this window is the active one. Qt's
  // bridge tells a window's activation from a state change only for a
  // frame's role: a dialog reads as one for as long as the telling lasts,
  // which asks no more of it than its role, state and name. Asked by anyone
  // after it, it is a dialog again.
  void tell_activation();

 private:
  QLineEdit* line() const;
  ControlBase::ValueRange range() const {
    return control_.accessible_range().value_or(ControlBase::ValueRange{0, 0, 0, 0});
  }
  bool draws_boxes() const;

  bool reads_as_frame_ = false;
};

}  // namespace platform::detail
