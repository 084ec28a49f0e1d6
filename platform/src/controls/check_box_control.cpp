/*
 * Keeps the Value field and Qt's check state equal in both directions, and turns Qt's clicks into
 * Click events.
 */
#include "controls/check_box_control.h"

#include <QSignalBlocker>

namespace platform::detail {

FORM_DEFINE_ROWS(CheckBoxControl, FORMRT_CHECK_BOX_ROWS(FORM_ROW))

CheckBoxControl::CheckBoxControl(QWidget* parent) : QCheckBox(parent), ControlBase(this) {
  // Value follows the user's toggles as well as the program's writes.
  connect(this, &QAbstractButton::toggled, this, [this](bool on) {
    if (check_value_ != (on ? 1 : 0)) field_changed_by_user();
    check_value_ = on ? 1 : 0;
  });
  // Qt emits toggled before clicked, so a Click handler already reads the new Value.
  connect(this, &QAbstractButton::clicked, this, [this] { raise_event(Event::Click); });
}

void CheckBoxControl::release_kind() {
  if (isDown()) setDown(false);
}

void CheckBoxControl::show_caption(QString& field, const QString& v) {
  field = v;
  setText(v);
}

void CheckBoxControl::check(int& field, const int& v) {
  // A write of -1 is kept as 1, as a user's tick is.
  field = v != 0 ? 1 : 0;
  const QSignalBlocker block(this);
  setChecked(v != 0);
}

}  // namespace platform::detail
