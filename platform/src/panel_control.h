#pragma once

// Panel: a frame that holds controls (their Parent). BorderStyle 0 none, 1 a
// single line. A press on its empty area belongs to the form's background.

#include <QFrame>

#include "control_base.h"

namespace platform::detail {

class PanelControl : public QFrame, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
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
