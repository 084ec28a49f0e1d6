#include "panel_control.h"

namespace platform::detail {

PanelControl::PanelControl(QWidget* parent) : QFrame(parent), ControlBase(this) {
  setFrameShape(QFrame::NoFrame);
  // Hover moves reach the form through the panel (its mouse events propagate).
  setMouseTracking(true);
}

// Any value but 0 gives the same plain one-pixel box, while the field keeps the value as written.
void PanelControl::draw_border(int& field, const int& v) {
  field = v;
  setFrameShape(v == 0 ? QFrame::NoFrame : QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
}

void PanelControl::paint_back(uint& field, const uint& v) {
  field = v;
  set_palette_colour(QPalette::Window, v, true);
}

}  // namespace platform::detail
