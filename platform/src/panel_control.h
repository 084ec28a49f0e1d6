#pragma once

// Panel: a frame that holds controls (their Parent). BorderStyle 0 none, 1 a
// single line. A press on its empty area belongs to the form's background.

#include <QFrame>

#include "control_base.h"

namespace platform::detail {

class PanelControl : public QFrame, public ControlBase {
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
  Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
  Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)

 public:
  explicit PanelControl(QWidget* parent);

  int BorderStyle() const { return border_style_; }
  void setBorderStyle(int v);
  uint BackColor() const { return back_; }
  void setBackColor(uint v);

 private:
  int border_style_ = 0;
  uint back_ = 0x8000000F;
};

}  // namespace platform::detail
