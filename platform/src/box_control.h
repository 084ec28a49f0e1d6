#pragma once

// The Box control with a widget of its own: a rounded, flat label-and-button
// drawn by us (box_face.h), its look set through Qt properties named exactly
// as the layout keys ("caption", "frontcolor", "bordercornerlefttop", ...).

#include <QWidget>

#include "box_face.h"

namespace platform::detail {

class FORMRT_INTERNAL BoxControl : public QWidget, public BoxFace {
  Q_OBJECT
  FORMRT_BOX_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit BoxControl(QWidget* parent = nullptr);
  ~BoxControl() override;

  // Every property back at its default, but those the layout `given` writes
  // again, and no press pending, as a new box.
  void reset_box(const LayoutGiven& given) {
    reset_face(given);
    pointer_.reset();
  }

 signals:
  // Left button pressed and released inside; not the release of a double click.
  void clicked();
  // The second press of a double click (after clicked() for the first).
  void double_clicked();
  void entered();
  void left();

 protected:
  // What the pointer did to the box; the default emits the matching signal. A
  // host that turns them into events of its own overrides this rather than
  // connecting four slots to every box it builds.
  enum class Gesture { click, double_click, enter, leave };
  virtual void gesture(Gesture g);

  QSize face_size() const override { return size(); }
  qreal face_dpr() const override { return devicePixelRatioF(); }
  int face_dpi() const override { return logicalDpiY(); }
  void repaint_face() override { update(); }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  BoxPointer pointer_;
};

}  // namespace platform::detail
