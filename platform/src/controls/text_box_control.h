#pragma once

// Text box. Text is held as the program wrote it; with Format "ddMMyyyy" and a
// DisplayFormat ("dd/MM/yyyy") the eight held characters are shown with the
// display format's separators and an edit is held without them again.
//
// Change is raised when the user finishes an edit (Enter, or focus leaving the
// box) and the text differs from the one held before; a program's own write of
// Text raises no Change.

#include <QLineEdit>

#include "controls/control_base.h"

namespace platform::detail {

class TextBoxControl : public QLineEdit, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_TEXT_BOX_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit TextBoxControl(QWidget* parent);

  FORMRT_TEXT_BOX_PROPERTIES(FORM_ACCESSORS)
  // Its kind's table (FORMRT_TEXT_BOX_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();

  QAccessible::Role accessible_role() const override { return QAccessible::EditableText; }
  QString accessible_value() const override { return held_text_; }
  std::optional<QString> laid_out_text() const override { return displayText(); }
  void add_accessible_state(QAccessible::State& state) const override { state.editable = true; }

  void end_build() override;

 protected:
  void reset_kind() override;
  // Its reset empties the box and gives it a new one's size: Text and the
  // place are written again; the rest the widget keeps as its fields say.
  bool kind_reset_keeps_shown(int slot) const override;
  void paintEvent(QPaintEvent* e) override;

 private:
  static const TextLook kLook;
  void show_text(QString& field, const QString& v);
  void limit_length(int& field, const int& v);
  void reformat(QString& field, const QString& v);

  bool formatted() const;
  QString shown_of(const QString& held) const;
  QString held_of(const QString& shown) const;
  void show_held();
  void finish_edit();
  void apply_max_length();

  FORMRT_TEXT_BOX_PROPERTIES(FORM_FIELD)
  bool painted_ = false;  // since the last reset
};

}  // namespace platform::detail
