/*
 * Draws a one-pixel grey frame out of four child widgets of the window. show_on makes them when
 * there are none and otherwise just toggles them; it sets no geometry, so place has to follow, and
 * again at each new size.
 */
#include "window/frame_border.h"

#include <QPalette>
#include <QWidget>

#include "base/colour.h"

namespace platform::detail {

namespace {

constexpr uint kBorderGrey = 0x808080;

}  // namespace

void FrameBorder::show_on(QWidget* window, bool shown) {
  if (shown) spare_ = false;
  if (shown && strips_[0] == nullptr) {
    for (QWidget*& strip : strips_) {
      strip = new QWidget(window);
      strip->setObjectName(QString());
      strip->setAttribute(Qt::WA_TransparentForMouseEvents);
      strip->setAutoFillBackground(true);
      QPalette p = strip->palette();
      p.setColor(QPalette::Window, to_qcolor(kBorderGrey));
      strip->setPalette(p);
    }
  }
  for (QWidget* strip : strips_) {
    if (strip != nullptr) strip->setVisible(shown);
  }
}

void FrameBorder::place(QSize size) {
  if (strips_[0] == nullptr) return;
  const int w = size.width(), h = size.height();
  strips_[0]->setGeometry(0, 0, w, 1);
  // The last row is h - 1: a height of 240 puts this strip on row 239.
  strips_[1]->setGeometry(0, h - 1, w, 1);
  strips_[2]->setGeometry(0, 0, 1, h);
  strips_[3]->setGeometry(w - 1, 0, 1, h);
  for (QWidget* strip : strips_) strip->raise();
}

void FrameBorder::drop_spare() {
  if (!spare_) return;
  spare_ = false;
  // Deleting a strip also takes it off its parent; the nulls let show_on make new ones.
  for (QWidget*& strip : strips_) {
    delete strip;
    strip = nullptr;
  }
}

}  // namespace platform::detail
