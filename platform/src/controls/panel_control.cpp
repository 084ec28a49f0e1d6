#include "controls/panel_control.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "base/notify_accessibility.h"
#include "controls/sight.h"

namespace platform::detail {

FORM_DEFINE_ROWS(PanelControl, FORMRT_PANEL_ROWS(FORM_ROW))

PanelControl::PanelControl(QWidget* parent) : QFrame(parent), ControlBase(this) {
  setFrameShape(QFrame::NoFrame);
  // Hover moves reach the form through the panel (its mouse events propagate).
  setMouseTracking(true);
}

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

bool PanelControl::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !cells_.empty() &&
      cells_.tool_tip(*static_cast<QHelpEvent*>(event))) {
    return true;
  }
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
    const bool handled = QFrame::event(event);
    tell_boxes_shown(event->type() == QEvent::Show);
    return handled;
  }
  return QFrame::event(event);
}

// Qt tells assistive technology of the panel's own widget shown or hidden;
// its boxes and the boxes it covers beneath it, which are no widgets, are
// ours to tell of, so that a screen reader hears the panel's buttons appear
// and drops those it hides.
void PanelControl::tell_boxes_shown(bool shown) {
  if (!listened_to(this)) return;
  const QAccessible::Event own = shown ? QAccessible::ObjectShow : QAccessible::ObjectHide;
  for (BoxCell* cell : cells_.cells()) {
    if (cell->drawn()) notify_accessibility(cell, own);
  }
  const QRect over(mapTo(window(), QPoint(0, 0)), size());
  const QAccessible::Event beneath = shown ? QAccessible::ObjectHide : QAccessible::ObjectShow;
  for (BoxCell* cell : window()->findChildren<BoxCell*>()) {
    if (cell->canvas() == this || !cell->drawn() || !cell->canvas()->isVisible() ||
        !over.contains(cell->geometry().center())) {
      continue;
    }
    // Shown, the panel covers what is now under a panel; hidden, it uncovers
    // what a user sees now.
    if (shown ? under_panel(*cell) : !out_of_sight(*cell)) notify_accessibility(cell, beneath);
  }
}

void PanelControl::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
    cells_.palette_changed();
  }
  QFrame::changeEvent(event);
}

void PanelControl::paintEvent(QPaintEvent* event) {
  // The frame lies between the panel's edges and its contents: a paint
  // within the contents (a grid's boxes) has none of it to draw, where QFrame
  // would make a painter and ask its style to draw it clipped away.
  if (frameShape() != QFrame::NoFrame && !contentsRect().contains(event->rect())) {
    QFrame::paintEvent(event);
  }
  if (cells_.empty()) return;
  QPainter painter(this);
  cells_.paint(painter, event->region());
}

// A box takes what the pointer does to it; the rest is the panel's, which
// leaves it to the form.
void PanelControl::mousePressEvent(QMouseEvent* event) {
  if (!cells_.empty() && cells_.press(*event)) return event->accept();
  QFrame::mousePressEvent(event);
}

void PanelControl::mouseReleaseEvent(QMouseEvent* event) {
  if (!cells_.empty() && cells_.release(*event)) return event->accept();
  QFrame::mouseReleaseEvent(event);
}

void PanelControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!cells_.empty() && cells_.double_press(*event)) return event->accept();
  QFrame::mouseDoubleClickEvent(event);
}

void PanelControl::mouseMoveEvent(QMouseEvent* event) {
  if (!cells_.empty() && cells_.move(*event)) return event->accept();
  QFrame::mouseMoveEvent(event);
}

void PanelControl::enterEvent(QEnterEvent* event) {
  if (!cells_.empty()) cells_.entered(event->position());
  // The pointer left whatever box of the container lay under it.
  if (auto* container = dynamic_cast<ControlBase*>(parentWidget())) {
    if (BoxCells* below = container->box_cells()) below->covered();
  }
  QFrame::enterEvent(event);
}

void PanelControl::leaveEvent(QEvent* event) {
  if (!cells_.empty()) cells_.left();
  QFrame::leaveEvent(event);
}

void PanelControl::keyPressEvent(QKeyEvent* event) {
  if (cells_.key_pressed(*event)) return event->accept();
  QFrame::keyPressEvent(event);
}

void PanelControl::focusInEvent(QFocusEvent* event) {
  cells_.focus_in();
  QFrame::focusInEvent(event);
}

void PanelControl::focusOutEvent(QFocusEvent* event) {
  cells_.focus_out(event->reason());
  QFrame::focusOutEvent(event);
}

}  // namespace platform::detail
