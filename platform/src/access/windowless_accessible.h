#pragma once

// The interface of every control without a widget of its own (a Box, drawn
// by its canvas): read as a widget of its own would be, its canvas's
// interface its parent.

#include "access/control_reading.h"

class QWidget;

namespace platform::detail {

class WindowlessAccessible : public ControlReading<ObjectWithActions> {
 public:
  WindowlessAccessible(QObject* object, ControlBase& control) : ControlReading(control, object) {}

  QAccessibleInterface* parent() const override;
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QWindow* window() const override;
  QRect rect() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // The widget that draws it: the first widget among its ancestors.
  QWidget* canvas() const;
};

}  // namespace platform::detail
