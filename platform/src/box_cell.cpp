#include "box_cell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include "accessibility.h"
#include "panel_control.h"

namespace platform::detail {

FORM_DEFINE_ROWS(BoxCell, FORMRT_BOX_ROWS(FORM_ROW))

BoxCell::BoxCell(QWidget* panel)
    : QObject(panel),
      ControlBase(static_cast<QObject*>(this), view_),
      panel_(panel),
      cells_(static_cast<PanelControl*>(panel)->cells()) {
  cells_.add(this);
}

BoxCell::~BoxCell() = default;

QRect BoxCell::geometry() const {
  return {panel_->mapTo(panel_->window(), rect_.topLeft()), rect_.size()};
}

qreal BoxCell::face_dpr() const {
  return panel_->devicePixelRatioF();
}

int BoxCell::face_dpi() const {
  return panel_->logicalDpiY();
}

void BoxCell::repaint_face() {
  if (shown_) cells_.repaint(rect_);
}

// A box read by its caption has a new name; a name the program gave stays.
void BoxCell::caption_changed() {
  if (accessible_name().isEmpty()) notify_accessibility(this, QAccessible::NameChanged);
}

void BoxCell::paint(QPainter& painter, CaptionPen& pen) {
  paint_face(painter, rect_.topLeft(), true, &pen);
}

void BoxCell::pointer_release(Qt::MouseButton button, bool inside) {
  if (pointer_.release(button, inside)) raise_event(Event::Click);
}

void BoxCell::pointer_double_press(Qt::MouseButton button) {
  if (pointer_.double_press(button)) raise_event(Event::DblClick);
}

void BoxCell::apply_scale() {
  ControlBase::apply_scale();
  set_scale(scale());
}

// Assistive technology's press and double click go the way of the pointer's.
void BoxCell::act(Event event) {
  raise_event(event);
}

void BoxCell::View::place(const QRect& rect) {
  if (rect == cell_.rect_) return;
  const QRect old = cell_.rect_;
  cell_.rect_ = rect;
  cell_.face_resized(rect.size());
  if (cell_.shown_) cell_.cells_.repaint(old | rect);
}

void BoxCell::View::set_shown(bool shown) {
  if (shown == cell_.shown_) return;
  cell_.shown_ = shown;
  cell_.cells_.repaint(cell_.rect_);
  // Hidden under the pointer, it is left; shown there, it is entered with the
  // pointer's next move, as a widget is.
  if (!shown && under_pointer()) cell_.cells_.hovered_box_hidden();
}

bool BoxCell::View::under_pointer() const {
  return cell_.cells_.hovered() == &cell_;
}

// A box takes the focus as its panel: keys go on to the form from there.
bool BoxCell::View::holds_focus() const {
  return QApplication::focusWidget() == cell_.panel_;
}

void BoxCell::View::take_focus() {
  cell_.panel_->setFocus(Qt::OtherFocusReason);
}

// --- BoxCells

BoxCell* BoxCells::at(QPointF at) const {
  // Whole pixels, as Qt finds the widget under the pointer.
  const QPoint pixel = at.toPoint();
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
    BoxCell* cell = *it;
    if (cell->drawn() && cell->place_on_panel().contains(pixel)) return cell;
  }
  return nullptr;
}

void BoxCells::paint(QPainter& painter, const QRect& exposed) {
  pending_ = QRect();
  CaptionPen pen;
  for (BoxCell* cell : cells_) {
    if (cell->drawn() && cell->place_on_panel().intersects(exposed)) cell->paint(painter, pen);
  }
}

void BoxCells::repaint(const QRect& rect) {
  if (rect.isEmpty() || pending_.contains(rect)) return;
  // One growing rectangle: a month's boxes change together, and Qt would
  // otherwise merge fifty rectangles into its region one by one.
  pending_ |= rect;
  panel_->update(pending_);
}

// Where the pointer is, as the window system would say with enter and leave
// when a widget under it is shown, hidden or moved; not while a button holds it.
void BoxCells::placed() {
  if (!panel_->underMouse() || pressed_ != nullptr ||
      QGuiApplication::mouseButtons() != Qt::NoButton) {
    return;
  }
  hover(at(pointer_));
}

void BoxCells::hovered_box_hidden() {
  if (pressed_ != nullptr || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  hover(at(pointer_));
}

void BoxCells::hover(BoxCell* cell) {
  if (cell == hovered_) return;
  BoxCell* old = hovered_;
  hovered_ = cell;
  if (old != nullptr) old->pointer_left();
  if (cell != nullptr && hovered_ == cell) cell->pointer_entered();
}

// The box that a press at `event` goes to: the one that holds the pointer, or
// the one under it; none when a button already down elsewhere holds it.
BoxCell* BoxCells::grabbed(const QMouseEvent& event) {
  pointer_ = event.position();
  if (pressed_ == nullptr && (event.buttons() & ~event.button()) == Qt::NoButton) {
    pressed_ = at(event.position());
  }
  return pressed_;
}

// A disabled box takes the pointer's buttons and does nothing with them.
bool BoxCells::press(const QMouseEvent& event) {
  BoxCell* cell = grabbed(event);
  if (cell != nullptr && cell->takes_input()) cell->pointer_press(event.button());
  return cell != nullptr;
}

bool BoxCells::double_press(const QMouseEvent& event) {
  BoxCell* cell = grabbed(event);
  if (cell != nullptr && cell->takes_input()) cell->pointer_double_press(event.button());
  return cell != nullptr;
}

bool BoxCells::release(const QMouseEvent& event) {
  pointer_ = event.position();
  BoxCell* cell = pressed_;
  if (event.buttons() == Qt::NoButton) pressed_ = nullptr;
  if (cell == nullptr) {
    // The press was the panel's or the form's: once the form has had the
    // release, the pointer is where it is.
    QMetaObject::invokeMethod(
        panel_, [this] { placed(); }, Qt::QueuedConnection);
    return false;
  }
  const bool inside = cell->place_on_panel().contains(event.position().toPoint());
  if (cell->takes_input()) cell->pointer_release(event.button(), inside);
  placed();
  return true;
}

bool BoxCells::move(const QMouseEvent& event) {
  pointer_ = event.position();
  // With a button down the move goes on to the form, as from a Box.
  if (event.buttons() != Qt::NoButton) return false;
  BoxCell* cell = at(pointer_);
  if (pressed_ == nullptr) hover(cell);
  // Over a box the move ends there: a Box does not follow the pointer.
  return cell != nullptr;
}

void BoxCells::entered(QPointF at_point) {
  pointer_ = at_point;
  if (pressed_ == nullptr && QGuiApplication::mouseButtons() == Qt::NoButton) {
    hover(at(pointer_));
  }
}

void BoxCells::pointer_at(QPointF at_point) {
  if (!panel_->underMouse()) return;
  pointer_ = at_point;
  if (pressed_ == nullptr) hover(at(pointer_));
}

void BoxCells::left() {
  hover(nullptr);
}

bool BoxCells::tool_tip(const QHelpEvent& event) {
  BoxCell* cell = at(event.pos());
  if (cell == nullptr || cell->tip().isEmpty()) return false;
  QToolTip::showText(event.globalPos(), cell->tip(), panel_, cell->place_on_panel());
  return true;
}

void BoxCells::palette_changed() {
  for (BoxCell* cell : cells_) cell->look_changed();
}

}  // namespace platform::detail
