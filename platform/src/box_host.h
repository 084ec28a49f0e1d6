#pragma once

// The Box control as a control of a form: the box engineer's BoxControl (its
// face, caption and the keys of resources/README.md) with the host's Left, Top,
// Width, Height, Visible, ToolTipText and Parent, and its signals raised as the
// events Click (1), DblClick (2), MouseEnter (8) and MouseLeave (7).

#include "box_control.h"
#include "control_base.h"

namespace platform::detail {

class BoxHost : public BoxControl, public ControlBase {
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

 public:
  explicit BoxHost(QWidget* parent);
  void apply_scale() override;

 protected:
  void gesture(Gesture g) override;
};

}  // namespace platform::detail
