#pragma once

// Panel: a frame that holds controls (their Parent). BorderStyle 0 none, 1 a
// single line. A press on its empty area belongs to the form's background. It
// draws the boxes it holds itself, under its other controls (box_cell.h).

#include <QFrame>

#include "controls/box_cell.h"
#include "controls/control_base.h"

namespace platform::detail {

class FORMRT_INTERNAL PanelControl : public QFrame, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_PANEL_PROPERTIES(FORM_QT_PROPERTY)

 public:
  explicit PanelControl(QWidget* parent);

  FORMRT_PANEL_PROPERTIES(FORM_ACCESSORS)
  // Its kind's table (FORMRT_PANEL_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();

  bool covers() const override { return true; }
  BoxCells* box_cells() noexcept override { return &cells_; }
  void child_placed() override { cells_.restack(); }
  QAccessible::Role accessible_role() const override { return QAccessible::Grouping; }

 protected:
  void reset_kind() override { cells_.reset(); }
  bool kind_reset_keeps_shown(int) const override { return true; }
  // Its border is its own drawing (a dialog's program takes it off at each
  // open); its colour is the widget's palette, which its children inherit.
  bool kind_defers(int slot) const override { return slot == platform::panel::slot::border_style; }
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void tell_boxes_shown(bool shown);
  void draw_border(int& field, const int& v);
  void paint_back(uint& field, const uint& v);

  FORMRT_PANEL_PROPERTIES(FORM_FIELD)
  BoxCells cells_{this};
};

}  // namespace platform::detail
