/*
 * Lets Qt's accessibility read the runtime's controls and act on them. Qt hands an object to
 * control_interface, which wraps a widget control in ControlAccessible and a box drawn by its
 * panel in CellAccessible; both read the control anew at each question and keep no copy of its
 * values. Panel and boxes lead to each other through child() and parent(), so a reader can walk a
 * month although its boxes have no widgets. Actions go back to the control as events, and changes
 * go out through notify_accessibility. install_accessibility has to run before Qt can find these
 * interfaces.
 */
#include "accessibility.h"

#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QWidget>
#include <utility>

#include "box_cell.h"
#include "box_host.h"
#include "check_box_control.h"
#include "form_instance.h"
#include "form_window.h"
#include "label_control.h"
#include "panel_control.h"
#include "scroll_bar_control.h"
#include "test_hooks.h"
#include "text_box_control.h"
#include "timer_control.h"

namespace platform::detail {

namespace {

// The second action of a control whose program answers DblClick (a day box:
// the way to pick a day without a mouse).
const QString& double_click_action() {
  // The identifier by which actionNames and doAction recognise the action; what the user reads
  // comes from double_click_label and double_click_help.
  static const QString name = QStringLiteral("doubleClick");
  return name;
}

// A box counts as a button only if its program answers Click or DblClick; otherwise it is read as
// plain text, so nobody is offered a press that does nothing.
QAccessible::Role role_of(const ControlBase& control) {
  const QObject* o = control.object();
  if (qobject_cast<const BoxHost*>(o) != nullptr || qobject_cast<const BoxCell*>(o) != nullptr) {
    return control.handled(Event::Click) || control.handled(Event::DblClick)
               ? QAccessible::Button
               : QAccessible::StaticText;
  }
  if (qobject_cast<const LabelControl*>(o) != nullptr) return QAccessible::StaticText;
  if (qobject_cast<const TextBoxControl*>(o) != nullptr) return QAccessible::EditableText;
  if (qobject_cast<const ScrollBarControl*>(o) != nullptr) return QAccessible::ScrollBar;
  if (qobject_cast<const CheckBoxControl*>(o) != nullptr) return QAccessible::CheckBox;
  if (qobject_cast<const PanelControl*>(o) != nullptr) return QAccessible::Grouping;
  // Modality is read at the moment of the question, so the same form can be a dialog in one
  // opening and a plain window in another.
  if (const auto* form = qobject_cast<const FormWindow*>(o)) {
    return form->isModal() ? QAccessible::Dialog : QAccessible::Window;
  }
  return QAccessible::NoRole;  // the timer, which never shows
}

// What a screen reader says of the double click, in the dialogs' language;
// empty for Qt's own actions, which Qt names.
QString double_click_label(const QString& action) {
  // The empty string is the signal on which both localizedActionName methods fall back to Qt's own
  // wording.
  return action == double_click_action() ? QStringLiteral("Doble clic") : QString();
}
QString double_click_help(const QString& action) {
  return action == double_click_action() ? QStringLiteral("Elige con un doble clic") : QString();
}

// Shared by widget controls and drawn boxes, so both are named by one rule. A name set to the
// empty string counts as not set and gives the caption.
QString name_of(const ControlBase& control) {
  const QString named = control.accessible_name();
  return named.isEmpty() ? control.caption_text() : named;
}

QString description_of(const ControlBase& control) {
  const QString described = control.accessible_description();
  return described.isEmpty() ? control.tool_tip_text() : described;
}

// One interface for every kind: what the role needs of it is read from the
// control's own properties, so that assistive technology and the program see
// the same control.
class ControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // The base class stores the role it is given here; the override of role() below works it out
  // again, so a later change, such as a form becoming modal, is not missed.
  ControlAccessible(QWidget* widget, ControlBase& control)
      : QAccessibleWidget(widget, role_of(control)), control_(control) {}

  QAccessible::Role role() const override { return role_of(control_); }

  // A panel that draws its boxes has them as its children.
  int childCount() const override {
    // The four child methods switch on the same test, cells() being null, and must keep doing so:
    // a count taken from the boxes with children taken from the widgets would not match. While a
    // panel has drawn boxes, only these are reported, not its child widgets.
    const BoxCells* c = cells();
    return c != nullptr ? static_cast<int>(c->cells().size()) : QAccessibleWidget::childCount();
  }
  QAccessibleInterface* child(int index) const override {
    const BoxCells* c = cells();
    if (c == nullptr) return QAccessibleWidget::child(index);
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= c->cells().size()) return nullptr;
    // Qt keeps the interface it makes for an object and owns it, so asking again gives the same
    // one and the caller must not delete it.
    return QAccessible::queryAccessibleInterface(c->cells()[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const BoxCells* c = cells();
    if (c == nullptr) return QAccessibleWidget::indexOfChild(child);
    const auto& all = c->cells();
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Compares the objects behind the interfaces, so the search creates no interface for the
      // boxes it passes.
      if (child != nullptr && child->object() == all[i]) return static_cast<int>(i);
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const BoxCells* c = cells();
    if (c == nullptr) return QAccessibleWidget::childAt(x, y);
    // Qt passes screen coordinates, the cells are looked up in the panel's own: with the panel at
    // (100, 50) on screen, the point (130, 70) is looked up as (30, 20).
    BoxCell* cell = c->at(widget()->mapFromGlobal(QPoint(x, y)));
    return cell != nullptr ? QAccessible::queryAccessibleInterface(cell) : nullptr;
  }

  // Only text boxes and scroll bars have a value text; other controls answer empty here instead of
  // falling through to Qt's default.
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return name_of(control_);
      case QAccessible::Description:
        return description_of(control_);
      case QAccessible::Value:
        if (const auto* box = qobject_cast<const TextBoxControl*>(control_.object())) {
          return box->held_text();
        }
        if (const auto* bar = scroll_bar()) return QString::number(bar->held_value());
        return {};
      default:
        return QAccessibleWidget::text(t);
    }
  }

  // Starts from what Qt knows of the widget, then corrects it; the corrections have to come after
  // the base call or it would overwrite them.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (control_.outside_window()) {
      s.offscreen = true;
      s.focusable = false;
    }
    if (const auto* check = qobject_cast<const QCheckBox*>(control_.object())) {
      s.checkable = true;
      s.checked = check->isChecked();
    }
    if (role() == QAccessible::EditableText) s.editable = true;
    return s;
  }

  // The value interface is offered for scroll bars alone. This is what protects the value methods
  // below, which use scroll_bar() without a null test. The cast is needed because the interface is
  // a second base class: a plain `this` turned into void* would point at the wrong part of the
  // object.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface && scroll_bar() != nullptr) {
      return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // A check box offers its toggle whether or not the program answers Click, since toggling changes
  // its state by itself; it gets no press besides, which would be a second name for the same
  // thing.
  QStringList actionNames() const override {
    QStringList names;
    if (qobject_cast<const CheckBoxControl*>(control_.object()) != nullptr) {
      names << toggleAction();
    } else if (control_.handled(Event::Click)) {
      names << pressAction();
    }
    if (control_.handled(Event::DblClick)) names << double_click_action();
    return names;
  }

  QString localizedActionName(const QString& action) const override {
    const QString ours = double_click_label(action);
    return ours.isEmpty() ? QAccessibleWidget::localizedActionName(action) : ours;
  }

  QString localizedActionDescription(const QString& action) const override {
    const QString ours = double_click_help(action);
    return ours.isEmpty() ? QAccessibleWidget::localizedActionDescription(action) : ours;
  }

  // An action that the control does not offer at this moment is ignored, so a handler the program
  // lacks is not raised. The test also makes the cast to QCheckBox below valid, as only a check
  // box lists the toggle.
  void doAction(const QString& action) override {
    if (!actionNames().contains(action)) return;
    if (action == toggleAction()) {
      static_cast<QCheckBox*>(widget())->click();  // as the user's toggle: Click
    } else if (action == pressAction()) {
      control_.act(Event::Click);
    } else if (action == double_click_action()) {
      control_.act(Event::DblClick);
    }
  }

  // A scroll bar's value and range.
  QVariant currentValue() const override { return scroll_bar()->held_value(); }
  // A value that does not convert to a number arrives as 0.
  void setCurrentValue(const QVariant& value) override {
    scroll_bar()->set_held_value(value.toInt());
  }
  // The larger of the two bounds, as a program may set them the wrong way round: min_value 10 with
  // max_value 1 is reported as the range 1 to 10.
  QVariant maximumValue() const override {
    return std::max(scroll_bar()->min_value(), scroll_bar()->max_value());
  }
  QVariant minimumValue() const override {
    return std::min(scroll_bar()->min_value(), scroll_bar()->max_value());
  }
  QVariant minimumStepSize() const override { return scroll_bar()->small_change(); }

 private:
  ScrollBarControl* scroll_bar() const {
    return qobject_cast<ScrollBarControl*>(control_.object());
  }
  // Null for a control that is no panel and for a panel without drawn boxes; both are then treated
  // as ordinary widgets.
  const BoxCells* cells() const {
    const auto* panel = qobject_cast<const PanelControl*>(control_.object());
    return panel != nullptr && !panel->cells().empty() ? &panel->cells() : nullptr;
  }

  // Not owned. It is the same object as widget(), which control_interface checks before making the
  // interface.
  ControlBase& control_;
};

// A box that its panel draws: read as a Box with a widget of its own is.
class CellAccessible : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  // With no widget behind it, this class has to supply the parent, window, place and state that
  // QAccessibleWidget would otherwise work out.
  explicit CellAccessible(BoxCell& cell) : QAccessibleObject(&cell), cell_(cell) {}

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(cell_.panel());
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QWindow* window() const override {
    QAccessibleInterface* p = parent();
    return p != nullptr ? p->window() : nullptr;
  }

  QAccessible::Role role() const override { return role_of(cell_); }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return name_of(cell_);
      case QAccessible::Description:
        return description_of(cell_);
      default:
        return {};
    }
  }
  // Only the corner is mapped, the size stays: a box at (10, 20) of 40 by 30 on a panel at (300,
  // 200) on screen gives (310, 220), 40 by 30.
  QRect rect() const override {
    const QRect on_panel = cell_.place_on_panel();
    return {cell_.panel()->mapToGlobal(on_panel.topLeft()), on_panel.size()};
  }
  // Built from nothing, as there is no widget state to start from. The panel counts as well as the
  // box: a box that is drawn and takes input is still invisible on a hidden panel and disabled on
  // a disabled one.
  QAccessible::State state() const override {
    QAccessible::State s;
    const QWidget* panel = cell_.panel();
    if (!cell_.drawn() || !panel->isVisible()) s.invisible = true;
    if (!cell_.takes_input() || !panel->isEnabled()) s.disabled = true;
    if (cell_.outside_window()) s.offscreen = true;
    if (cell_.view().under_pointer()) s.hotTracked = true;
    return s;
  }

  // QAccessibleObject brings no actions of its own, so without this answer Qt would not find the
  // methods below.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (cell_.handled(Event::Click)) names << pressAction();
    if (cell_.handled(Event::DblClick)) names << double_click_action();
    return names;
  }
  QString localizedActionName(const QString& action) const override {
    const QString ours = double_click_label(action);
    return ours.isEmpty() ? QAccessibleActionInterface::localizedActionName(action) : ours;
  }
  QString localizedActionDescription(const QString& action) const override {
    const QString ours = double_click_help(action);
    return ours.isEmpty() ? QAccessibleActionInterface::localizedActionDescription(action) : ours;
  }
  // After the membership test the name can only be one of two, so whatever is not the press is the
  // double click.
  void doAction(const QString& action) override {
    if (!actionNames().contains(action)) return;
    cell_.act(action == pressAction() ? Event::Click : Event::DblClick);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  BoxCell& cell_;
};

// Qt takes ownership of the interface returned; nullptr leaves the object to Qt's other factories.
// Cells are tried first because the widget test below would turn them away.
QAccessibleInterface* control_interface(const QString&, QObject* object) {
  if (auto* cell = qobject_cast<BoxCell*>(object)) return new CellAccessible(*cell);
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* control = dynamic_cast<ControlBase*>(object);
  // Refuses a control whose widget is a different object, since ControlAccessible relies on both
  // being one.
  if (control == nullptr || control->widget() != object) return nullptr;
  return new ControlAccessible(static_cast<QWidget*>(object), *control);
}

}  // namespace

// The static's initialiser runs once per process, even with concurrent first calls, so repeated
// calls do no harm.
void install_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(control_interface);
    return true;
  }();
  (void)installed;
}

namespace {
AccessibilityObserver& observer() {
  static AccessibilityObserver o;
  return o;
}
}  // namespace

// Returns the previous observer so that the caller can put it back; an empty one ends the
// observation.
AccessibilityObserver set_accessibility_observer(AccessibilityObserver o) {
  return std::exchange(observer(), std::move(o));
}

// The observer is told before the tests that follow, so it also sees events of hidden windows and
// those that no assistive technology is listening for.
void notify_accessibility(QObject* object, QAccessible::Event event) {
  if (object == nullptr) return;
  if (observer()) observer()(object, static_cast<int>(event));
  // Before its window is first shown, no assistive technology knows the
  // object, and it reads what the object says when it finds it; asking Qt
  // whether anyone listens would start its bridge to the accessibility bus
  // before the first frame. A kept form written again while hidden was read
  // in an earlier open: it tells. With no one listening, Qt would still make
  // and keep an interface for every object it is told of: a month's paint
  // tells it of 90.
  QObject* o = object;
  while (o != nullptr && !o->isWidgetType()) o = o->parent();
  // A drawn box reaches its window through the nearest parent that is a widget; an object with
  // none has no window to judge by and is dropped.
  if (o == nullptr) return;
  const QWidget* window = static_cast<QWidget*>(o)->window();
  const auto* form = qobject_cast<const FormWindow*>(window);
  if (form != nullptr ? !form->seen() : !window->isVisible()) return;
  if (!QAccessible::isActive()) return;
  QAccessibleEvent e(object, event);
  QAccessible::updateAccessibility(&e);
}

}  // namespace platform::detail
