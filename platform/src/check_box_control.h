#pragma once

// Check box: Value 0 or 1; the user's toggle raises Click (a program's write of
// Value raises nothing).

#include <QCheckBox>

#include "control_base.h"

namespace platform::detail {

class CheckBoxControl : public QCheckBox, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(QString Font READ Font WRITE setFontText)
  Q_PROPERTY(int Value READ Value WRITE setValueProp)

 public:
  explicit CheckBoxControl(QWidget* parent);

  QString Caption() const { return text(); }
  void setCaption(const QString& v) { setText(v); }
  QString Font() const { return own_font_text(); }
  void setFontText(const QString& v) { set_own_font(v); }
  int Value() const { return isChecked() ? 1 : 0; }
  void setValueProp(int v);
};

}  // namespace platform::detail
