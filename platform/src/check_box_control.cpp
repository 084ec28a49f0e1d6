/*
 * Relays the user's clicks to the form's program as Click.
 */
#include "check_box_control.h"

#include <QSignalBlocker>

namespace platform::detail {

CheckBoxControl::CheckBoxControl(QWidget* parent) : QCheckBox(parent), ControlBase(this) {
  connect(this, &QAbstractButton::clicked, this, [this] { raise_event(Event::Click); });
}

void CheckBoxControl::setValueProp(int v) {
  // setChecked would emit toggled() on a change; clicked() it never emits.
  const QSignalBlocker block(this);
  setChecked(v != 0);
}

}  // namespace platform::detail
