#include "label_control.h"

#include <QMouseEvent>

namespace platform::detail {

LabelControl::LabelControl(QWidget* parent) : QLabel(parent), ControlBase(this) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void LabelControl::setCaption(const QString& v) {
  if (v == caption_) return;
  caption_ = v;
  setText(v);
}

void LabelControl::setForeColor(uint v) {
  fore_ = v;
  set_palette_colour(QPalette::WindowText, v);
}

void LabelControl::setBackColor(uint v) {
  back_ = v;
  setAutoFillBackground(true);
  set_palette_colour(QPalette::Window, v);
}

void LabelControl::setAlignmentProp(int v) {
  alignment_ = v;
  const Qt::Alignment h = v == 1 ? Qt::AlignRight : v == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  setAlignment(h | Qt::AlignTop);
}

// A label keeps its presses (they are not the form's background).
void LabelControl::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton;
  e->accept();
}

void LabelControl::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  const bool click =
      pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (click) raise_event(Event::Click);
}

// The second press of a double click raises DblClick; its release is no
// second Click (the first press and release already gave one).
void LabelControl::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  pressed_ = false;
  raise_event(Event::DblClick);
}

}  // namespace platform::detail
