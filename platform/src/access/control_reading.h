#pragma once

// What every control's interface shares, whatever shows it: its role, its
// texts (asked of the program when it answers Describe), its actions and how
// a screen reader names them, and the title that labels a grid.

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QList>
#include <QPair>
#include <type_traits>
#include <utility>

#include "access/reach.h"
#include "controls/control_base.h"

namespace platform::detail {

// The name (AccessibleName, else the caption) and description
// (AccessibleDescription, else ToolTipText), as the program says them now.
QString name_of(ControlBase& control);
QString description_of(ControlBase& control);

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;
// A title and what it titles (AccessibleTitleOf): the title labels and
// controls it, so that a screen reader says the month where the grid is.
Relations title_relations(const ControlBase& control, QAccessible::Relation match);

// An object's interface with actions, for a control drawn by another's widget.
class ObjectWithActions : public QAccessibleObject, public QAccessibleActionInterface {
 public:
  using QAccessibleObject::QAccessibleObject;
};

// `Base` is QAccessibleWidget or ObjectWithActions.
template <class Base>
class ControlReading : public Base {
 public:
  template <typename... Args>
  explicit ControlReading(ControlBase& control, Args&&... args)
      : Base(std::forward<Args>(args)...), control_(control) {}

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
        if constexpr (std::is_base_of_v<QAccessibleWidget, Base>) return Base::text(t);
        return {};
    }
  }

  Relations relations(QAccessible::Relation match) const override {
    return Base::relations(match) + title_relations(control_, match);
  }

  QStringList actionNames() const override { return actions_of(control_); }
  QString localizedActionName(const QString& action) const override {
    const QString ours = action_label(action);
    return ours.isEmpty() ? Base::localizedActionName(action) : ours;
  }
  QString localizedActionDescription(const QString& action) const override {
    const QString ours = action_help(action);
    return ours.isEmpty() ? Base::localizedActionDescription(action) : ours;
  }
  void doAction(const QString& action) override { act_on(control_, action); }

 protected:
  // What the control's kind adds to a state, read as the program says it now.
  void add_own_state(QAccessible::State& s) const {
    control_.describe();
    control_.add_accessible_state(s);
  }

  ControlBase& control_;
};

}  // namespace platform::detail
