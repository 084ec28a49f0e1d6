#include "access/accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "controls/box_cell.h"
#include "controls/control_base.h"
#include "controls/panel_control.h"

namespace platform::detail {

namespace {

// The second action of a control whose program answers DblClick (a day box:
// the way to pick a day without a mouse).
QString double_click_action() {
  return QStringLiteral("doubleClick");
}

// The double click in one step, named in the dialogs' language: no screen
// reader offers a double click that can be relied on.
QString pick_action() {
  return QStringLiteral("Elegir");
}

// What a screen reader says of our actions, in the dialogs' language; empty
// for Qt's own actions, which Qt names.
QString double_click_label(const QString& action) {
  if (action == pick_action()) return pick_action();
  return action == double_click_action() ? QStringLiteral("Doble clic") : QString();
}
QString double_click_help(const QString& action) {
  if (action == pick_action()) return QStringLiteral("Elige y cierra el di\u00e1logo");
  return action == double_click_action() ? QStringLiteral("Elige con un doble clic") : QString();
}

QString name_of(const ControlBase& control) {
  const QString named = control.accessible_name();
  return named.isEmpty() ? control.caption_text() : named;
}

QString description_of(const ControlBase& control) {
  const QString described = control.accessible_description();
  return described.isEmpty() ? control.tool_tip_text() : described;
}

// The widget that shows a control: its own, or for a box the canvas that
// draws it.
QWidget* shown_by(const ControlBase& control) {
  if (QWidget* w = control.widget()) return w;
  if (auto* cell = qobject_cast<BoxCell*>(control.object())) return cell->canvas();
  return nullptr;
}

// A window under a modal dialog takes no input from the user, so none from
// assistive technology either.
bool blocked_by_modal(const QWidget* window) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  for (const QWidget* w = window; w != nullptr; w = w->parentWidget()) {
    if (w == modal) return false;
  }
  return true;
}

// Whether a shown panel lies over the middle of the control: a panel built
// after it (or after the widget that holds it), or any panel on the canvas
// of a box, since boxes are drawn beneath a canvas's child widgets.
bool under_panel(const ControlBase& control) {
  const QWidget* at = control.widget();
  QPoint centre;  // in the coordinates of at's parent
  QWidget* parent = nullptr;
  bool above_only = true;
  if (at != nullptr) {
    if (at->isWindow()) return false;
    centre = at->geometry().center();
    parent = at->parentWidget();
  } else if (auto* cell = qobject_cast<BoxCell*>(control.object())) {
    centre = cell->place_on_canvas().center();
    parent = cell->canvas();
    above_only = false;
  }
  while (parent != nullptr) {
    const QObjectList& siblings = parent->children();
    auto it = siblings.begin();
    if (above_only) {
      it = std::find(siblings.begin(), siblings.end(), at);
      if (it != siblings.end()) ++it;
    }
    for (; it < siblings.end(); ++it) {
      const auto* panel = qobject_cast<const PanelControl*>(*it);
      if (panel != nullptr && panel->isVisible() && !panel->isWindow() &&
          panel->geometry().contains(centre)) {
        return true;
      }
    }
    if (parent->isWindow()) return false;
    centre = parent->mapToParent(centre);
    at = parent;
    parent = parent->parentWidget();
    above_only = true;
  }
  return false;
}

// What the user cannot see: hidden, outside its window or under a panel.
bool out_of_sight(const ControlBase& control) {
  const QWidget* shown = shown_by(control);
  if (shown == nullptr || !shown->isVisible()) return true;
  if (control.widget() == nullptr && control.view().hidden()) return true;
  return control.outside_window() || under_panel(control);
}

// Whether a user could act on the control now: seen, enabled, in a window
// that takes input.
bool reachable(const ControlBase& control) {
  const QWidget* shown = shown_by(control);
  if (shown == nullptr || !control.enabled() || !shown->isEnabled()) return false;
  return !out_of_sight(control) && !blocked_by_modal(shown->window());
}

// The action names of a control: its press (or toggle) where the program
// answers Click, and the double click where it answers DblClick; none while
// the user could not reach it.
QStringList actions_of(const ControlBase& control) {
  QStringList names;
  if (!reachable(control) || control.accessible_role() == QAccessible::RowHeader) return names;
  if (control.toggles()) {
    names << QAccessibleActionInterface::toggleAction();
  } else if (control.handled(Event::Click)) {
    names << QAccessibleActionInterface::pressAction();
  }
  if (control.handled(Event::DblClick)) {
    names << double_click_action();
    if (control.offers_pick()) names << pick_action();
  }
  return names;
}

// Runs `gesture` from the event loop, as the pointer's input would come, if
// the control can still be reached then: assistive technology's call returns
// at once, and a dialog the program opens from it does not run inside that
// call. Dropped if the control goes first.
template <typename Gesture>
void queue_gesture(ControlBase& control, Gesture gesture) {
  ControlBase* target = &control;
  QMetaObject::invokeMethod(
      control.object(),
      [target, gesture] {
        if (reachable(*target)) gesture(*target);
      },
      Qt::QueuedConnection);
}

void act_on(ControlBase& control, const QString& action) {
  if (!actions_of(control).contains(action)) return;
  // A press, or a check box's toggle.
  const Event event =
      action == double_click_action() || action == pick_action() ? Event::DblClick : Event::Click;
  queue_gesture(control, [event, action](ControlBase& c) {
    if (actions_of(c).contains(action)) c.act(event);
  });
}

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

// One interface for every control with a widget of its own: what the role
// needs of it is read from the control itself, so that assistive technology
// and the program see the same control. A control that is a line edit (a text
// box) reads as text too, as Qt's own line edit does: what it shows
// ("05/04/2023" for the held 05042023), its caret and its selection, so that
// a screen reader speaks the field's content, not only its name.
class ControlAccessible : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
 public:
  ControlAccessible(QWidget* widget, ControlBase& control)
      : QAccessibleWidget(widget, control.accessible_role()), control_(control) {}

  QAccessible::Role role() const override { return control_.accessible_role(); }

  // A canvas has its boxes among its children.
  int childCount() const override {
    if (!draws_boxes()) return QAccessibleWidget::childCount();
    return static_cast<int>(canvas_children(widget()).size());
  }
  QAccessibleInterface* child(int index) const override {
    if (!draws_boxes()) return QAccessibleWidget::child(index);
    const auto all = canvas_children(widget());
    if (index < 0 || static_cast<std::size_t>(index) >= all.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!draws_boxes()) return QAccessibleWidget::indexOfChild(child);
    if (child == nullptr) return -1;
    const auto all = canvas_children(widget());
    const auto it = std::find(all.begin(), all.end(), child->object());
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
  }
  // What is drawn on top at the point: a box, or the child widget that Qt
  // would give the pointer (a later sibling over an earlier one, a mask
  // respected), nothing outside the widget.
  QAccessibleInterface* childAt(int x, int y) const override {
    QWidget* w = widget();
    const QPoint local = w->mapFromGlobal(QPoint(x, y));
    if (!w->rect().contains(local)) return nullptr;
    if (draws_boxes()) {
      if (BoxCell* cell = control_.box_cells()->at(local)) {
        return QAccessible::queryAccessibleInterface(cell);
      }
    }
    QWidget* hit = w->childAt(local);
    while (hit != nullptr && hit->parentWidget() != w) hit = hit->parentWidget();
    return hit != nullptr ? QAccessible::queryAccessibleInterface(hit) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    if (draws_boxes()) {
      if (BoxCell* cell = control_.box_cells()->focused()) {
        return QAccessible::queryAccessibleInterface(cell);
      }
    }
    return QAccessibleWidget::focusChild();
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return name_of(control_);
      case QAccessible::Description:
        return description_of(control_);
      case QAccessible::Value:
        return control_.accessible_value();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (control_.outside_window()) {
      s.offscreen = true;
      s.focusable = false;
    } else if (under_panel(control_)) {
      s.offscreen = true;
    }
    control_.add_accessible_state(s);
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && control_.accessible_range()) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    if (type == QAccessible::TextInterface && line() != nullptr) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  QStringList actionNames() const override { return actions_of(control_); }

  QString localizedActionName(const QString& action) const override {
    const QString ours = double_click_label(action);
    return ours.isEmpty() ? QAccessibleWidget::localizedActionName(action) : ours;
  }

  QString localizedActionDescription(const QString& action) const override {
    const QString ours = double_click_help(action);
    return ours.isEmpty() ? QAccessibleWidget::localizedActionDescription(action) : ours;
  }

  void doAction(const QString& action) override { act_on(control_, action); }

  // The value and range of a control that has them.
  QVariant currentValue() const override { return range().value; }
  // Written as the user's own gestures would leave it: within the range, on
  // a control the user can reach, from the event loop.
  void setCurrentValue(const QVariant& value) override {
    if (!reachable(control_)) return;
    const ControlBase::ValueRange r = range();
    const double asked = value.toDouble();
    if (std::isnan(asked)) return;
    const int v = static_cast<int>(
        std::clamp(asked, static_cast<double>(r.minimum), static_cast<double>(r.maximum)));
    queue_gesture(control_, [v](ControlBase& c) { c.set_accessible_value(v); });
  }
  QVariant maximumValue() const override { return range().maximum; }
  QVariant minimumValue() const override { return range().minimum; }
  QVariant minimumStepSize() const override { return range().step; }

  // The text of a line edit, as it shows it. Offered only where line() is one.
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index == 0 && line()->hasSelectedText()) {
      *start = line()->selectionStart();
      *end = line()->selectionEnd();
    }
  }
  int selectionCount() const override { return line()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { line()->deselect(); }
  void setSelection(int, int start, int end) override { line()->setSelection(start, end - start); }
  int cursorPosition() const override { return line()->cursorPosition(); }
  void setCursorPosition(int position) override { line()->setCursorPosition(position); }
  QString text(int start, int end) const override {
    const QString shown = line()->text();
    if (start < 0 || end > shown.size() || start > end) return {};
    return shown.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(line()->text().size()); }
  // Where each character is drawn, on the screen, as a left-aligned field
  // draws it from the left of its text area.
  QRect characterRect(int offset) const override {
    const QString shown = line()->text();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics = line()->fontMetrics();
    const QRect area = line()->contentsRect();
    const QPoint at(area.left() + metrics.horizontalAdvance(shown.left(offset)), area.top());
    return {line()->mapToGlobal(at),
            QSize(metrics.horizontalAdvance(shown.at(offset)), area.height())};
  }
  int offsetAtPoint(const QPoint& point) const override {
    for (int i = 0; i < characterCount(); ++i) {
      if (characterRect(i).contains(point)) return i;
    }
    return -1;
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  QLineEdit* line() const { return qobject_cast<QLineEdit*>(widget()); }
  ControlBase::ValueRange range() const {
    return control_.accessible_range().value_or(ControlBase::ValueRange{0, 0, 0, 0});
  }
  bool draws_boxes() const {
    const BoxCells* cells = control_.box_cells();
    return cells != nullptr && !cells->empty();
  }

  ControlBase& control_;
};

// One interface for every control without a widget of its own (a Box, drawn
// by its canvas): read as a widget of its own would be.
class WindowlessAccessible : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  explicit WindowlessAccessible(QObject* object, ControlBase& control)
      : QAccessibleObject(object), control_(control) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(canvas());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* p = parent();
    return p != nullptr ? p->window() : nullptr;
  }

  QAccessible::Role role() const override { return control_.accessible_role(); }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return name_of(control_);
      case QAccessible::Description:
        return description_of(control_);
      case QAccessible::Value:
        return control_.accessible_value();
      default:
        return {};
    }
  }
  QRect rect() const override {
    const QRect in_window = control_.view().rect_in_window().value_or(QRect());
    const QWidget* window = canvas() != nullptr ? canvas()->window() : nullptr;
    if (window == nullptr) return {};
    return {window->mapToGlobal(in_window.topLeft()), in_window.size()};
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const QWidget* on = canvas();
    if (control_.view().hidden() || on == nullptr || !on->isVisible()) s.invisible = true;
    if (!control_.enabled() || on == nullptr || !on->isEnabled()) s.disabled = true;
    if (control_.outside_window() || under_panel(control_)) s.offscreen = true;
    if (control_.view().under_pointer()) s.hotTracked = true;
    // A program's SetFocus reaches a box that Tab passes by.
    if (control_.view().holds_focus()) s.focusable = s.focused = true;
    if (control_.tab_stop_now()) s.focusable = true;
    control_.add_accessible_state(s);
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return actions_of(control_); }
  QString localizedActionName(const QString& action) const override {
    const QString ours = double_click_label(action);
    return ours.isEmpty() ? QAccessibleActionInterface::localizedActionName(action) : ours;
  }
  QString localizedActionDescription(const QString& action) const override {
    const QString ours = double_click_help(action);
    return ours.isEmpty() ? QAccessibleActionInterface::localizedActionDescription(action) : ours;
  }
  void doAction(const QString& action) override { act_on(control_, action); }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // The widget that draws it: the first widget among its ancestors.
  QWidget* canvas() const {
    QObject* o = object() != nullptr ? object()->parent() : nullptr;
    while (o != nullptr && !o->isWidgetType()) o = o->parent();
    return static_cast<QWidget*>(o);
  }

  ControlBase& control_;
};

QAccessibleInterface* control_interface(const QString&, QObject* object) {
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
