#pragma once

// Panel: a frame that holds controls (their Parent). BorderStyle 0 none, 1 a
// single line. A press on its empty area belongs to the form's background.

#include <QFrame>

#include "control_base.h"

#define PANEL_PROPERTIES(X)                         \
  X(BorderStyle, border_style, int, 0, draw_border) \
  X(BackColor, back_color, uint, 0x8000000Fu, paint_back)

namespace platform::detail {

class PanelControl : public QFrame, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  PANEL_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit PanelControl(QWidget* parent);

  PANEL_PROPERTIES(FORM_ACCESSORS)

 private:
  void draw_border(int& field, const int& v);
  void paint_back(uint& field, const uint& v);

  PANEL_PROPERTIES(FORM_FIELD)
};

}  // namespace platform::detail
