#pragma once

// A Box's face in a widget of its own, for tests and benchmarks that look at
// how a Box draws apart from any form: sized as a widget, painted, told of
// palette changes. Forms never build one; their boxes are drawn by their
// containers (platform/src/controls/box_cell.h).

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVariant>
#include <QWidget>
#include <string_view>

#include "platform/src/box/box_face.h"

namespace form_test {

class FaceWidget : public QWidget, public platform::detail::BoxFace {
 public:
  explicit FaceWidget(QWidget* parent = nullptr) : QWidget(parent) {
    // The plate covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Writes the property of that layout key through its accessor, as a form
  // writes it; false for a key the Box does not have.
  bool set(std::string_view key, const QVariant& value) {
#define FACE_WIDGET_SET(Key, ident, name, Type, init, write) \
  if (key == #Key) {                                         \
    set_##name(value.value<FORM_QT_TYPE(Type)>());           \
    return true;                                             \
  }
    FORMRT_BOX_PROPERTIES(FACE_WIDGET_SET)
#undef FACE_WIDGET_SET
    return false;
  }

 protected:
  QSize face_size() const override {
    return size();
  }
  qreal face_dpr() const override {
    return devicePixelRatioF();
  }
  int face_dpi() const override {
    return logicalDpiY();
  }
  void repaint_face() override {
    update();
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_face(p);
  }
  void resizeEvent(QResizeEvent* event) override {
    face_resized(event->size());
    QWidget::resizeEvent(event);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::ApplicationPaletteChange) {
      palette_changed();
    }
    QWidget::changeEvent(event);
  }
};

}  // namespace form_test
