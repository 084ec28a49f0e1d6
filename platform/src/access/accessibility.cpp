/*
 * Supplies Qt's accessibility with a factory function that picks the interface for a runtime
 * control, installed for as long as an AccessibilityFactory lives.
 */
#include "access/accessibility.h"

#include <QWidget>

#include "access/control_accessible.h"
#include "access/windowless_accessible.h"
#include "controls/box_cell.h"

namespace platform::detail {
namespace {

QAccessibleInterface* control_interface(const QString&, QObject* object) {
  // Tested before the widget check, which would turn away a box that is no widget.
  if (auto* cell = qobject_cast<BoxCell*>(object)) return new WindowlessAccessible(cell, *cell);
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* control = dynamic_cast<ControlBase*>(object);
  if (control == nullptr || control->widget() != object) return nullptr;
  return new ControlAccessible(static_cast<QWidget*>(object), *control);
}

}  // namespace

AccessibilityFactory::AccessibilityFactory() {
  QAccessible::installFactory(control_interface);
}

AccessibilityFactory::~AccessibilityFactory() {
  QAccessible::removeFactory(control_interface);
}

}  // namespace platform::detail
