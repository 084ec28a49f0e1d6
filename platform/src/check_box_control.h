#pragma once

// Check box: Value 0 or 1; the user's toggle raises Click (a program's write of
// Value raises nothing).

#include <QCheckBox>

#include "control_base.h"

namespace platform::detail {

class CheckBoxControl : public QCheckBox, public ControlBase {
  Q_OBJECT
  Q_PROPERTY(int Left READ Left WRITE setLeft)
  Q_PROPERTY(int Top READ Top WRITE setTop)
  Q_PROPERTY(int Width READ Width WRITE setWidth)
  Q_PROPERTY(int Height READ Height WRITE setHeight)
  Q_PROPERTY(bool Visible READ Visible WRITE setVisibleProp)
  Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProp)
  Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)
  Q_PROPERTY(QString Parent READ Parent)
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
