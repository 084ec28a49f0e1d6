#include "access/control_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/notify_accessibility.h"
#include "controls/box_cell.h"
#include "controls/sight.h"

namespace platform::detail {
namespace {

// The controls and boxes on a canvas, in the order they were built: a box
// lies among the widgets where it was built, as it is stacked there.
std::vector<QObject*> canvas_children(QWidget* canvas) {
  std::vector<QObject*> out;
  for (QObject* o : canvas->children()) {
    if (o->isWidgetType() ? !static_cast<QWidget*>(o)->isWindow()
                          : qobject_cast<BoxCell*>(o) != nullptr) {
      out.push_back(o);
    }
  }
  return out;
}

}  // namespace

bool ControlAccessible::draws_boxes() const {
  const BoxCells* cells = control_.box_cells();
  return cells != nullptr && !cells->empty();
}

QLineEdit* ControlAccessible::line() const {
  return qobject_cast<QLineEdit*>(widget());
}

int ControlAccessible::childCount() const {
  if (!draws_boxes()) return QAccessibleWidget::childCount();
  return static_cast<int>(canvas_children(widget()).size());
}

QAccessibleInterface* ControlAccessible::child(int index) const {
  if (!draws_boxes()) return QAccessibleWidget::child(index);
  const auto all = canvas_children(widget());
  if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)]);
}

int ControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!draws_boxes()) return QAccessibleWidget::indexOfChild(child);
  if (child == nullptr) return -1;
  const auto all = canvas_children(widget());
  const auto it = std::find(all.begin(), all.end(), child->object());
  return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

// What is drawn on top at the point: a box a user sees there, or the child
// widget that Qt would give the pointer (a later sibling over an earlier one,
// a mask respected), nothing outside the widget. A box under a panel shown
// over its canvas is not what is drawn there.
QAccessibleInterface* ControlAccessible::childAt(int x, int y) const {
  QWidget* w = widget();
  const QPoint local = w->mapFromGlobal(QPoint(x, y));
  if (!w->rect().contains(local)) return nullptr;
  if (draws_boxes()) {
    if (BoxCell* cell = control_.box_cells()->at(local)) {
      return under_panel(*cell) ? nullptr : QAccessible::queryAccessibleInterface(cell);
    }
  }
  QWidget* hit = w->childAt(local);
  while (hit != nullptr && hit->parentWidget() != w) hit = hit->parentWidget();
  return hit != nullptr ? QAccessible::queryAccessibleInterface(hit) : nullptr;
}

QAccessibleInterface* ControlAccessible::focusChild() const {
  if (draws_boxes()) {
    if (BoxCell* cell = control_.box_cells()->focused()) {
      return QAccessible::queryAccessibleInterface(cell);
    }
  }
  return QAccessibleWidget::focusChild();
}

QAccessible::State ControlAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  if (control_.outside_window()) {
    s.offscreen = true;
    s.focusable = false;
  } else if (under_panel(control_)) {
    s.offscreen = true;
  }
  add_own_state(s);
  return s;
}

void* ControlAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface && control_.accessible_range()) {
    return static_cast<QAccessibleValueInterface*>(this);
  }
  if (type == QAccessible::TextInterface && line() != nullptr) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

// On a control the user can reach, from the event loop.
void ControlAccessible::setCurrentValue(const QVariant& value) {
  if (!reachable(control_)) return;
  const ControlBase::ValueRange r = range();
  const double asked = value.toDouble();
  if (std::isnan(asked)) return;
  const int v = static_cast<int>(
      std::clamp(asked, static_cast<double>(r.minimum), static_cast<double>(r.maximum)));
  queue_gesture(control_, [v](ControlBase& c) { c.set_accessible_value(v); });
}

void ControlAccessible::selection(int index, int* start, int* end) const {
  *start = *end = 0;
  if (index == 0 && line()->hasSelectedText()) {
    *start = line()->selectionStart();
    *end = line()->selectionEnd();
  }
}

int ControlAccessible::selectionCount() const {
  return line()->hasSelectedText() ? 1 : 0;
}

void ControlAccessible::removeSelection(int) {
  line()->deselect();
}

void ControlAccessible::setSelection(int, int start, int end) {
  line()->setSelection(start, end - start);
}

int ControlAccessible::cursorPosition() const {
  return line()->cursorPosition();
}

void ControlAccessible::setCursorPosition(int position) {
  line()->setCursorPosition(position);
}

QString ControlAccessible::text(int start, int end) const {
  const QString shown = line()->text();
  if (start < 0 || end > shown.size() || start > end) return {};
  return shown.mid(start, end - start);
}

int ControlAccessible::characterCount() const {
  return static_cast<int>(line()->text().size());
}

// Where each character is drawn, on the screen, as a left-aligned field
// draws it from the left of its text area.
QRect ControlAccessible::characterRect(int offset) const {
  const QString shown = line()->text();
  if (offset < 0 || offset >= shown.size()) return {};
  const QFontMetrics metrics = line()->fontMetrics();
  const QRect area = line()->contentsRect();
  const QPoint at(area.left() + metrics.horizontalAdvance(shown.left(offset)), area.top());
  return {line()->mapToGlobal(at),
          QSize(metrics.horizontalAdvance(shown.at(offset)), area.height())};
}

int ControlAccessible::offsetAtPoint(const QPoint& point) const {
  for (int i = 0; i < characterCount(); ++i) {
    if (characterRect(i).contains(point)) return i;
  }
  return -1;
}

void ControlAccessible::tell_activation() {
  QAccessible::State active;
  active.active = true;
  reads_as_frame_ = true;
  notify_state_change(object(), active);
  reads_as_frame_ = false;
}

QString ControlAccessible::attributes(int, int* start, int* end) const {
  *start = 0;
  *end = characterCount();
  return {};
}

}  // namespace platform::detail
