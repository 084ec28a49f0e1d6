#include "window/form_window.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "base/number_ranges.h"
#include "controls/control_context.h"
#include "window/screen_geometry.h"
#include "window/tab_order.h"
#include "window/window_context.h"
#include "window/window_pointer.h"

namespace platform::detail {

FORM_DEFINE_ROWS(FormWindow, FORMRT_FORM_ROWS(FORM_ROW))

FormWindow::FormWindow(ControlContext* control, WindowContext* window)
    : QWidget(nullptr), ControlBase(this) {
  attach(control, window);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);  // keys reach a form without an entry field
  installEventFilter(this);
}

FormWindow::~FormWindow() = default;

void FormWindow::attach(ControlContext* control, WindowContext* window) noexcept {
  bind(control, 0);
  window_form_ = window;
}

void FormWindow::detach() noexcept {
  bind(nullptr, -1);
  window_form_ = nullptr;
  if (mouseGrabber() == this) releaseMouse();
}

// Besides its properties, a window kept hidden for its program's next open
// drops what its last open left: the window it was kept above, where it was
// placed, a press and a key in progress, the focus, its modality, and the
// border strips a new window makes only for WindowFrame 4 (kept aside until
// the next open's FormOpen has said its frame). Its window on the screen
// stays, with what Qt draws it with: making them again was most of the time
// of an open.
void FormWindow::release_kind() {
  if (QWindow* handle = windowHandle()) handle->setTransientParent(nullptr);
  owner_screen_ = nullptr;
}

// After the properties: a Left or Top put back at its default marks the
// window as placed, which a new window is not.
void FormWindow::reset_kind() {
  position_set_ = false;
  background_.reset();
  had_pointer_ = false;
  keys_.reset();
  if (QWidget* focus = focusWidget()) focus->clearFocus();
  // The window keeps its cursor until its next show, which shows the one
  // asked for by then: most opens ask for the same one again.
  cursor_.want(*this, std::nullopt);
  if (windowModality() != Qt::NonModal) setWindowModality(Qt::NonModal);
  if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
  border_.keep_spare();
  cells_.reset();
}

void FormWindow::end_build() {
  ControlBase::end_build();
  applying_ = true;
  apply_frame();
  apply_size();
  if (position_set_) move(layout_left_, layout_top_);
  applying_ = false;
  apply_cursor();
}

void FormWindow::open_for_owner(bool owned, QScreen* screen) {
  owned_ = owned;
  owner_screen_ = screen;
}

QScreen* FormWindow::target_screen() const {
  return screen_for(owner_screen_, position_set_,
                    QPoint(kPlaceRange.clamp(layout_left_), kPlaceRange.clamp(layout_top_)));
}

void FormWindow::centre() {
  const QScreen* screen = target_screen();
  if (screen == nullptr) return;
  const QPoint at = centred_in(screen->availableGeometry(), shown_size());
  layout_left_ = at.x();
  layout_top_ = at.y();
  applying_ = true;
  move(layout_left_, layout_top_);
  applying_ = false;
}

void FormWindow::fit_screen() {
  if (shown_size() == size()) return;
  apply_size();
  if (form() != nullptr) form()->update_scale();
}

void FormWindow::keep_on_screen() {
  const QScreen* on = target_screen();
  if (on == nullptr) return;
  // shown_size() is never larger than the area.
  const QPoint at = kept_inside(on->availableGeometry(), QRect(pos(), shown_size()));
  if (at != pos()) {
    applying_ = true;
    move(at);
    applying_ = false;
  }
  // A program that moves the form by distances (a drag by its background)
  // starts from where the window is, or the first step would jump by how far
  // the window was brought in.
  layout_left_ = at.x();
  layout_top_ = at.y();
}

// Left and Top read back as written, however far off; the window goes no
// further than kPlaceRange, where its far edges still fit Qt's ints.
void FormWindow::place_at(int& field, const int& value) {
  field = value;
  position_set_ = true;
  if (building()) return;
  applying_ = true;
  move(kPlaceRange.clamp(layout_left_), kPlaceRange.clamp(layout_top_));
  applying_ = false;
}

QSize FormWindow::shown_size() const {
  const QScreen* on = target_screen();
  const QSize room = on != nullptr ? on->availableGeometry().size() : QSize(4096, 4096);
  return shown_size_in(room, QSize(layout_width_, layout_height_), designed_);
}

void FormWindow::size_to(int& field, const int& value) {
  field = value;
  if (building()) return;
  apply_size();
  if (form() != nullptr) form()->update_scale();
}

void FormWindow::apply_size() {
  applying_ = true;
  if (window_frame_ == 2) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(shown_size());
  } else {
    setFixedSize(shown_size());
  }
  applying_ = false;
  border_.place(size());
}

void FormWindow::show_caption(QString& field, const QString& v) {
  field = v;
  setWindowTitle(v);
}

void FormWindow::paint_back(uint& field, const uint& v) {
  field = v;
  set_palette_colour(QPalette::Window, v, true);
}

void FormWindow::frame(int& field, const int& v) {
  field = v;
  if (building()) return;
  apply_frame();
  apply_size();
}

// New flags make Qt take down the window's native part; a hidden window takes
// them when it shows, so that a kept form, whose frame goes back to its
// default and comes again from its program, keeps the native window it had.
void FormWindow::apply_frame() {
  if (isVisible() && windowFlags() != frame_flags()) {
    setWindowFlags(frame_flags());
    show();
  }
  border_.show_on(this, window_frame_ == 4);
  border_.place(size());
}

void FormWindow::point(int& field, const int& v) {
  field = v;
  if (!building()) apply_cursor();
}

void FormWindow::name_pointer(QString& field, const QString& v) {
  field = v;
  if (!building() && mouse_pointer_ == 99) apply_cursor();
}

void FormWindow::apply_cursor() {
  cursor_.want(*this, pointer_for(*this, mouse_pointer_, pointer_name_, form()));
}

void FormWindow::show_visible(bool& field, const bool& v) {
  field = v;
  if (ControlBase::form() != nullptr) ControlBase::form()->window_in_sync();
  if (building() || form() == nullptr || !form()->shown()) return;
  setVisible(v);
}

void FormWindow::settle_frame() {
  if (windowFlags() == frame_flags()) return;
  // The native part made for the old frame would lend the new one its
  // margins: it goes first, as a new window's would not exist yet.
  handle_watch_.forget_leave();  // the window it was for goes
  if (testAttribute(Qt::WA_WState_Created)) destroy();
  setWindowFlags(frame_flags());
}

void FormWindow::setVisible(bool visible) {
  if (visible) {
    settle_frame();
    open_focus_.drop_stale_activation(this);
    cursor_.show(*this);
  }
  QWidget::setVisible(visible);
}

void FormWindow::boxes_waiting(QWidget* canvas, BoxCells& cells) {
  waiting_.push_back({canvas, &cells});
}

bool FormWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::UpdateRequest:
      // Qt paints what it was told; the boxes tell it the rest first.
      for (const Waiting& w : waiting_) {
        if (w.canvas != nullptr) w.cells->tell();
      }
      waiting_.clear();
      break;
    case QEvent::ToolTip:
      if (!cells_.empty() && cells_.tool_tip(*static_cast<QHelpEvent*>(event))) return true;
      break;
    case QEvent::WindowActivate:
      if (form() != nullptr) form()->window_activated();
      open_focus_.window_event(this, event);
      break;
    case QEvent::FocusIn:
      open_focus_.window_event(this, event);
      break;
    case QEvent::WindowDeactivate:
      if (form() != nullptr) form()->window_deactivated();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // The program hears the request first, so that it can leave the answer of a
  // cancel; then the form ends as EndForm does and run_form hides the window.
  if (form() != nullptr && !form()->ended()) {
    raise_event(Event::FormClose);
    if (form() != nullptr) form()->end(0);
  }
  event->accept();
}

void FormWindow::raise_mouse(Event event, Qt::MouseButton button, Qt::MouseButtons buttons,
                             Qt::KeyboardModifiers modifiers, QPointF at) {
  // In the units of the form's own Left and Top, not of its scaled content: a
  // program moves the form by these distances, and the form must follow the
  // pointer exactly also when it is shown smaller than designed.
  raise_event(event, mouse_event_args(button, buttons, modifiers, at));
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
  event->accept();
  had_pointer_ = true;
  if (form() == nullptr || cells_.press(*event)) return;
  if (!background_.press(event->position().toPoint())) return;
  raise_mouse(Event::MouseDown, event->button(), event->buttons(), event->modifiers(),
              event->position());
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (form() != nullptr && cells_.double_press(*event)) return event->accept();
  mousePressEvent(event);
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  had_pointer_ = true;
  if (form() == nullptr || cells_.move(*event)) return;
  if (!background_.moves(event->position().toPoint(), event->buttons())) return;
  raise_mouse(Event::MouseMove, Qt::NoButton, event->buttons(), event->modifiers(),
              event->position());
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  had_pointer_ = true;
  if (cells_.release(*event) || !background_.release(event->buttons())) return;
  raise_mouse(Event::MouseUp, event->button(), event->buttons(), event->modifiers(),
              event->position());
  if (event->buttons() == Qt::NoButton) boxes_follow_pointer(event->globalPosition());
}

// Qt tells the widget under the pointer when the form's hold of it ends; a
// canvas that draws boxes was under it all along, so its boxes are told.
void FormWindow::boxes_follow_pointer(QPointF global) {
  if (form() == nullptr) return;
  for (const FormObject& o : form()->objects()) {
    BoxCells* cells = o.control->box_cells();
    if (cells != nullptr && !cells->empty()) {
      cells->pointer_at(o.control->widget()->mapFromGlobal(global));
    }
  }
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // The window system moved a window with a title bar (the user dragged it):
  // Left and Top follow. Frameless forms move only by the program.
  const bool ours = applying_ || building() || background_.held();
  if (ours || window_frame_ == 0 || window_frame_ == 4 || !isVisible()) return;
  layout_left_ = x();
  layout_top_ = y();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  border_.place(size());
  if (form() != nullptr) form()->update_focus_chain();
  if (applying_ || building() || window_frame_ != 2 || !isVisible()) return;
  if (width() == layout_width_ && height() == layout_height_) return;
  layout_width_ = width();
  layout_height_ = height();
  if (form() != nullptr) form()->update_scale();
}

void FormWindow::paintEvent(QPaintEvent* event) {
  if (cells_.empty()) return;
  QPainter painter(this);
  cells_.paint(painter, event->region());
}

void FormWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
    cells_.palette_changed();
  }
  QWidget::changeEvent(event);
}

void FormWindow::enterEvent(QEnterEvent* event) {
  if (!cells_.empty()) cells_.entered(event->position());
  QWidget::enterEvent(event);
}

void FormWindow::leaveEvent(QEvent* event) {
  had_pointer_ = false;
  if (!cells_.empty()) cells_.left();
  QWidget::leaveEvent(event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  if (cells_.key_pressed(*event)) return event->accept();
  QWidget::keyPressEvent(event);
}

void FormWindow::focusInEvent(QFocusEvent* event) {
  cells_.focus_in();
  QWidget::focusInEvent(event);
}

void FormWindow::focusOutEvent(QFocusEvent* event) {
  cells_.focus_out(event->reason());
  QWidget::focusOutEvent(event);
}

void FormWindow::take_tab_focus(Qt::FocusReason reason) {
  cells_.focus_out(reason);
  ControlBase::take_tab_focus(reason);
}

// Qt's focus chain knows only widgets: when a box is among the stops, the
// form walks its own order.
bool FormWindow::focusNextPrevChild(bool next) {
  if (form() != nullptr && move_focus_by_tab(*form(), *this, next)) return true;
  return QWidget::focusNextPrevChild(next);
}

void FormWindow::mark_focus(bool& field, const bool& v) {
  if (field == v) return;
  field = v;
  if (form() == nullptr) return;
  for (const FormObject& o : form()->objects()) {
    // Read from the layout, the form's own properties come before its controls.
    if (o.control == nullptr) continue;
    if (BoxCells* cells = o.control->box_cells()) cells->focus_mark_changed();
  }
}

void FormWindow::prepare_show() {
  // A kept window keeps Qt's word of the pointer from its last open, and its
  // native window the cursor of the control the pointer was last on.
  setAttribute(Qt::WA_UnderMouse, false);
  for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_UnderMouse, false);
  cursor_.show(*this);
  if (QWindow* handle = windowHandle(); handle != nullptr && handle->cursor() != cursor()) {
    handle->setCursor(cursor());
  }
  open_focus_.note(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    return key_pressed(watched, static_cast<QKeyEvent*>(event));
  }
  if (event->type() == QEvent::KeyRelease) keys_.released();
  return false;
}

bool FormWindow::key_pressed(QObject*, QKeyEvent* key) {
  if (form() == nullptr) return false;
  return keys_.pressed(key,
                       [this](Event e, const EventArgs& args) { return raise_event(e, args); });
}

}  // namespace platform::detail
