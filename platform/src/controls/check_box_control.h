#pragma once

// Check box: Value 0 or 1; the user's toggle raises Click (a program's write of
// Value raises nothing).

#include <QCheckBox>

#include "controls/control_base.h"

namespace platform::detail {

class CheckBoxControl : public QCheckBox, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_CHECK_BOX_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit CheckBoxControl(QWidget* parent);
  // The caption without its mnemonic mark ("&Devolver" reads "Devolver").
  QString caption_text() const override { return QString(caption_).remove(QLatin1Char('&')); }

  FORMRT_CHECK_BOX_PROPERTIES(FORM_ACCESSORS)
  // Its kind's table (FORMRT_CHECK_BOX_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();

  QAccessible::Role accessible_role() const override { return QAccessible::CheckBox; }
  void add_accessible_state(QAccessible::State& state) const override {
    state.checkable = true;
    state.checked = isChecked();
  }
  bool toggles() const override { return true; }
  // Assistive technology's toggle is the user's: Click follows.
  void act(Event event) override {
    if (event == Event::Click) {
      click();
    } else {
      ControlBase::act(event);
    }
  }

 protected:
  void release_kind() override;
  // The box shows what its fields hold: the user's toggles are taken into
  // Value as they come.
  bool kind_reset_keeps_shown(int) const override { return true; }

 private:
  void show_caption(QString& field, const QString& v);
  void check(int& field, const int& v);

  FORMRT_CHECK_BOX_PROPERTIES(FORM_FIELD)
};

}  // namespace platform::detail
