/*
 * Works out the texts and title links that ControlReading reports for a control. The texts are
 * read after the control's describe() has run, with a fallback when the accessible one is empty.
 * The links are found by searching the control's window on each request, so nothing is cached
 * here.
 */
#include "access/control_reading.h"

#include <QWidget>

#include "controls/sight.h"

namespace platform::detail {

QString name_of(ControlBase& control) {
  control.describe();
  const QString named = control.accessible_name();
  return named.isEmpty() ? control.caption_text() : named;
}

QString description_of(ControlBase& control) {
  control.describe();
  const QString described = control.accessible_description();
  return described.isEmpty() ? control.tool_tip_text() : described;
}

// Answers from either end: a title finds the object it names, any other control finds the titles
// that name it. Without a window, or when none of the four relations is asked for, the result is
// empty.
Relations title_relations(const ControlBase& control, QAccessible::Relation match) {
  Relations out;
  const QWidget* window = shown_by(control) != nullptr ? shown_by(control)->window() : nullptr;
  if (window == nullptr || (match & (QAccessible::Label | QAccessible::Labelled |
                                     QAccessible::Controller | QAccessible::Controlled)) == 0) {
    return out;
  }
  // Here `control` is a relation flag that hides the outer parameter. A match of Label alone
  // yields one pair, without Controller.
  const auto add = [&](QObject* other, QAccessible::Relation label, QAccessible::Relation control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(other);
    if (iface == nullptr) return;
    if (match & label) out.append({iface, label});
    if (match & control) out.append({iface, control});
  };
  // The pair says what the other is to this one.
  const QString titled = control.titles();
  if (!titled.isEmpty()) {
    if (QObject* other = window->findChild<QObject*>(titled)) {
      add(other, QAccessible::Labelled, QAccessible::Controlled);
    }
    // A control that titles something is not searched for titles of its own.
    return out;
  }
  const QString name = control.object()->objectName();
  if (name.isEmpty()) return out;
  for (QObject* o : window->findChildren<QObject*>()) {
    const auto* other = dynamic_cast<const ControlBase*>(o);
    if (other != nullptr && other != &control && other->titles() == name) {
      add(o, QAccessible::Label, QAccessible::Controller);
    }
  }
  return out;
}

}  // namespace platform::detail
