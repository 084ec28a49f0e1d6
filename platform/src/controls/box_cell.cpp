#include "controls/box_cell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

#include "base/notify_accessibility.h"

namespace platform::detail {

FORM_DEFINE_ROWS(BoxCell, FORMRT_BOX_ROWS(FORM_ROW))

namespace {

// Beyond this many rectangles to paint, clipping to each costs more than the
// copies it makes quick.
constexpr int kMostClipParts = 8;

BoxCells& cells_of(QWidget* canvas) {
  auto* container = dynamic_cast<ControlBase*>(canvas);
  BoxCells* cells = container != nullptr ? container->box_cells() : nullptr;
  Q_ASSERT(cells != nullptr);
  return *cells;
}

}  // namespace

BoxCell::BoxCell(QWidget* canvas)
    : QObject(canvas),
      ControlBase(static_cast<QObject*>(this), view_),
      canvas_(canvas),
      cells_(cells_of(canvas)) {
  cells_.add(this);
}

BoxCell::~BoxCell() = default;

QRect BoxCell::geometry() const {
  return {canvas_->mapTo(canvas_->window(), rect_.topLeft()), rect_.size()};
}

qreal BoxCell::face_dpr() const {
  return canvas_->devicePixelRatioF();
}

int BoxCell::face_dpi() const {
  return canvas_->logicalDpiY();
}

void BoxCell::repaint_face() {
  if (shown_) cells_.repaint(rect_);
}

// A box read by its caption has a new name; a name the program gave stays.
void BoxCell::caption_changed() {
  if (accessible_name().isEmpty()) notify_accessibility(this, QAccessible::NameChanged);
}

bool BoxCell::tab_stop_now() const {
  return tab_stop_ && shown_ && enabled_ && canvas_->isVisible() && canvas_->isEnabled() &&
         !outside_window();
}

void BoxCell::take_tab_focus(Qt::FocusReason reason) {
  cells_.focus(this, reason);
}

void BoxCell::paint(QPainter& painter, FacePainting& shared, bool focus_mark) {
  paint_face(painter, rect_.topLeft(), true, &shared);
  if (focus_mark) paint_focus_mark(painter, rect_.topLeft());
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

// A box the program answers is a button; the rest say what they show. A
// header is one whatever the program answers.
QAccessible::Role BoxCell::accessible_role() const {
  if (accessible_header_) return QAccessible::RowHeader;
  return handled(Event::Click) || handled(Event::DblClick) ? QAccessible::Button
                                                           : QAccessible::StaticText;
}

void BoxCell::add_accessible_state(QAccessible::State& state) const {
  if (accessible_selected_ || accessible_pick_) state.selectable = true;
  if (accessible_selected_) state.selected = true;
}

void BoxCell::tell_selected(bool& field, const bool& value) {
  if (field == value) return;
  field = value;
  if (describing()) return;
  QAccessible::State changed;
  changed.selected = true;
  notify_state_change(this, changed);
}

void BoxCell::View::place(const QRect& rect) {
  if (rect == cell_.rect_) return;
  const QRect old = cell_.rect_;
  cell_.rect_ = rect;
  cell_.face_resized(rect.size());
  if (cell_.shown_) cell_.cells_.repaint(old | rect);
  cell_.cells_.restack();
}

void BoxCell::View::set_shown(bool shown) {
  if (shown == cell_.shown_) return;
  cell_.shown_ = shown;
  cell_.cells_.repaint(cell_.rect_);
  cell_.cells_.restack();
  // Hidden under the pointer, it is left; shown there, it is entered with the
  // pointer's next move, as a widget is.
  if (!shown && under_pointer()) cell_.cells_.hovered_box_hidden();
}

void BoxCell::View::set_enabled(bool enabled) {
  cell_.enabled_ = enabled;
}

bool BoxCell::View::under_pointer() const {
  return cell_.cells_.hovered() == &cell_;
}

bool BoxCell::View::holds_focus() const {
  return cell_.cells_.focused() == &cell_;
}

void BoxCell::View::take_focus() {
  cell_.cells_.focus(&cell_, Qt::OtherFocusReason);
}

// --- BoxCells

BoxCell* BoxCells::at(QPointF at) const {
  // Whole pixels, as Qt finds the widget under the pointer.
  const QPoint pixel = at.toPoint();
  for (auto it = cells_.rbegin(); it != cells_.rend(); ++it) {
    BoxCell* cell = *it;
    if (cell->drawn() && cell->place_on_canvas().contains(pixel)) {
      return canvas_->childAt(pixel) == nullptr ? cell : nullptr;
    }
  }
  return nullptr;
}

void BoxCells::paint(QPainter& painter, const QRegion& exposed) {
  // What is not painted now is Qt's to paint next.
  if (untold_ && !exposed.boundingRect().contains(pending_)) tell();
  untold_ = false;
  pending_ = QRect();
  // Every box of the canvas has the canvas's pixel ratio.
  FacePainting shared(canvas_->devicePixelRatioF());
  BoxCell* marked = focused();
  if (marked != nullptr && !marked->form_marks_focus()) marked = nullptr;
  // A window shown again paints all of itself, less its opaque children: a
  // few rectangles, through which a painter blends an image span by span,
  // where it copies one rectangle line by line. Clipped to each rectangle in
  // turn, a box wholly inside one is copied the quick way; each pixel is
  // still painted once, with the same pixels.
  const int parts = exposed.rectCount();
  if (parts <= 1 || parts > kMostClipParts) {
    const QRect bounds = exposed.boundingRect();
    for (BoxCell* cell : cells_) {
      if (cell->drawn() && cell->place_on_canvas().intersects(bounds)) {
        cell->paint(painter, shared, cell == marked);
      }
    }
    return;
  }
  for (const QRect& part : exposed) {
    painter.setClipRect(part);
    shared.clip = part;
    for (BoxCell* cell : cells_) {
      if (cell->drawn() && cell->place_on_canvas().intersects(part)) {
        cell->paint(painter, shared, cell == marked);
      }
    }
  }
  painter.setClipping(false);
}

void BoxCells::repaint(const QRect& rect) {
  // Qt knows of pending_, or will once tell() runs.
  if (rect.isEmpty() || pending_.contains(rect)) return;
  // One growing rectangle: a month's boxes change together, and Qt would
  // otherwise merge fifty rectangles into its region one by one.
  pending_ |= rect;
  if (untold_) return;
  auto* window = dynamic_cast<BoxesWaiting*>(canvas_->window());
  // The first change brings the window's paint; the rest wait for it.
  canvas_->update(pending_);
  if (window == nullptr) return;
  untold_ = true;
  window->boxes_waiting(canvas_, *this);
}

void BoxCells::tell() {
  if (!untold_) return;
  untold_ = false;
  canvas_->update(pending_);
}

// Widgets are stacked in the order they were built, boxes too: a widget built
// before a box that overlaps it shows nothing and takes no input where the
// box lies. The boxes are the canvas's own pixels, below every child widget,
// so such a widget is masked there instead.
void BoxCells::restack() {
  if (cells_.empty()) return;
  const QObjectList& children = canvas_->children();
  if (std::none_of(children.begin(), children.end(),
                   [](QObject* o) { return o->isWidgetType(); })) {
    return;  // a canvas of boxes alone: the grid
  }
  std::vector<QRect> above;  // the boxes built after the child widget at hand
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    QObject* o = *it;
    if (!o->isWidgetType()) {
      if (auto* cell = qobject_cast<BoxCell*>(o); cell != nullptr && cell->drawn()) {
        above.push_back(cell->place_on_canvas());
      }
      continue;
    }
    auto* w = static_cast<QWidget*>(o);
    if (w->isWindow()) continue;
    const QRect place = w->geometry();
    QRegion over;
    for (const QRect& r : above) {
      if (r.intersects(place)) over += r.intersected(place);
    }
    if (over.isEmpty()) {
      if (!w->mask().isEmpty()) w->clearMask();
      continue;
    }
    const QRegion mask = QRegion(w->rect()) - over.translated(-place.topLeft());
    if (w->mask() != mask) w->setMask(mask);
  }
}

// Where the pointer is, as the window system would say with enter and leave
// when a widget under it is shown, hidden or moved; not while a button holds it.
void BoxCells::placed() {
  if (!canvas_->underMouse() || pressed_ != nullptr ||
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
    // The press was a widget's, the canvas's or the form's: once the form has
    // had the release, the pointer is where it is.
    QMetaObject::invokeMethod(
        canvas_, [this] { placed(); }, Qt::QueuedConnection);
    return false;
  }
  const bool inside = cell->place_on_canvas().contains(event.position().toPoint());
  if (cell->takes_input()) cell->pointer_release(event.button(), inside);
  placed();
  return true;
}

bool BoxCells::move(const QMouseEvent& event) {
  pointer_ = event.position();
  // With a button down the move goes on to the form, as from a widget.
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
  if (!canvas_->underMouse()) return;
  pointer_ = at_point;
  if (pressed_ == nullptr) hover(at(pointer_));
}

void BoxCells::covered() {
  if (pressed_ == nullptr) hover(nullptr);
}

void BoxCells::left() {
  hover(nullptr);
}

bool BoxCells::tool_tip(const QHelpEvent& event) {
  BoxCell* cell = at(event.pos());
  if (cell == nullptr || cell->tip().isEmpty()) return false;
  QToolTip::showText(event.globalPos(), cell->tip(), canvas_, cell->place_on_canvas());
  return true;
}

void BoxCells::palette_changed() {
  for (BoxCell* cell : cells_) cell->look_changed();
}

// --- The keyboard focus

bool BoxCells::canvas_has_focus() const {
  return QApplication::focusWidget() == canvas_;
}

BoxCell* BoxCells::focused() const {
  return focused_ != nullptr && canvas_has_focus() ? focused_ : nullptr;
}

void BoxCells::focus(BoxCell* cell, Qt::FocusReason reason) {
  BoxCell* old = focused();
  focused_ = cell;
  // The form hears the keys before the box: its filter goes where they go.
  if (!canvas_->isWindow()) canvas_->installEventFilter(canvas_->window());
  if (!canvas_has_focus()) {
    canvas_->setFocus(reason);  // focus_in() tells of the box, when the focus came
    return;
  }
  if (old == cell) return;
  if (old != nullptr) repaint(old->place_on_canvas());
  repaint(cell->place_on_canvas());
  notify_accessibility(cell, QAccessible::Focus);
}

// Qt tells assistive technology that the canvas took the focus once its
// focus-in has been handled: the box's focus is told after that, from the
// event loop, or a screen reader would hear the canvas last and stay there.
void BoxCells::focus_in() {
  if (focused_ == nullptr) return;
  repaint(focused_->place_on_canvas());
  QMetaObject::invokeMethod(
      canvas_,
      [this, cell = focused_] {
        if (focused() == cell) notify_accessibility(cell, QAccessible::Focus);
      },
      Qt::QueuedConnection);
}

// The focus went to another control: coming back by a click or a program's
// SetFocus of the canvas, it is on no box. Another window or a menu takes it
// for a while only.
void BoxCells::focus_out(Qt::FocusReason reason) {
  if (focused_ == nullptr) return;
  repaint(focused_->place_on_canvas());
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) focused_ = nullptr;
}

bool BoxCells::key_pressed(const QKeyEvent& event) {
  BoxCell* cell = focused();
  if (cell == nullptr || !cell->drawn() || !cell->takes_input()) return false;
  const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) return false;
  switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (event.isAutoRepeat()) return true;
      cell->act(Event::Click);
      return true;
    default:
      return false;
  }
}

void BoxCells::focus_mark_changed() {
  if (BoxCell* cell = focused()) repaint(cell->place_on_canvas());
}

}  // namespace platform::detail
