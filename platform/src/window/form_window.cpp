#include "window/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "base/colour.h"
#include "base/cursors.h"
#include "base/number_ranges.h"
#include "base/platform_offscreen.h"
#include "base/report.h"
#include "controls/control_base.h"
#include "controls/control_context.h"
#include "controls/panel_control.h"
#include "window/key_codes.h"
#include "window/tab_order.h"
#include "window/window_context.h"

namespace platform::detail {

FORM_DEFINE_ROWS(FormWindow, FORMRT_FORM_ROWS(FORM_ROW))

namespace {

constexpr uint kBorderGrey = 0x808080;

}  // namespace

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
  background_press_ = false;
  had_pointer_ = false;
  last_key_ = nullptr;
  last_key_time_ = 0;
  last_key_qt_ = 0;
  if (QWidget* focus = focusWidget()) focus->clearFocus();
  // unsetCursor() leaves a window marked as having a cursor of its own.
  if (testAttribute(Qt::WA_SetCursor)) {
    unsetCursor();
    setAttribute(Qt::WA_SetCursor, false);
  }
  if (windowModality() != Qt::NonModal) setWindowModality(Qt::NonModal);
  if (windowState() != Qt::WindowNoState) setWindowState(Qt::WindowNoState);
  border_spare_ = border_[0] != nullptr;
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

namespace {

// The screen nearest to `at`, by the distance from it to each screen's area.
QScreen* nearest_screen(QPoint at) {
  QScreen* best = nullptr;
  std::int64_t best_distance = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    const std::int64_t dx = std::max(
        {std::int64_t{g.left()} - at.x(), std::int64_t{0}, std::int64_t{at.x()} - g.right()});
    const std::int64_t dy = std::max(
        {std::int64_t{g.top()} - at.y(), std::int64_t{0}, std::int64_t{at.y()} - g.bottom()});
    const std::int64_t distance = dx * dx + dy * dy;  // both below 2^25: no overflow
    if (best == nullptr || distance < best_distance) {
      best = screen;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace

QScreen* FormWindow::screen_of(const QWindow* window) {
  if (window == nullptr) return nullptr;
  const QRect frame = window->frameGeometry();
  QScreen* most = nullptr;
  std::int64_t most_area = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->geometry().intersected(frame);
    const std::int64_t area = common.isEmpty() ? 0 : std::int64_t{common.width()} * common.height();
    if (area > most_area) {
      most = screen;
      most_area = area;
    }
  }
  if (most != nullptr) return most;
  if (QScreen* near = nearest_screen(frame.center())) return near;
  return window->screen();
}

void FormWindow::open_for_owner(bool owned, QScreen* screen) {
  owned_ = owned;
  owner_screen_ = screen;
}

QScreen* FormWindow::target_screen() const {
  if (owner_screen_ != nullptr) return owner_screen_;
  if (!position_set_) return QGuiApplication::primaryScreen();
  const QPoint at(kPlaceRange.clamp(layout_left_), kPlaceRange.clamp(layout_top_));
  if (QScreen* under = QGuiApplication::screenAt(at)) return under;
  return nearest_screen(at);
}

void FormWindow::centre() {
  const QScreen* screen = target_screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize size = shown_size();
  layout_left_ = area.x() + (area.width() - size.width()) / 2;
  layout_top_ = area.y() + (area.height() - size.height()) / 2;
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
  const QSize size = shown_size();
  const QRect wanted(pos(), size);
  const QScreen* on = target_screen();
  if (on == nullptr) return;
  const QRect area = on->availableGeometry();
  // shown_size() is never larger than the area, so each range is not empty.
  const int left = std::clamp(wanted.x(), area.left(), area.right() + 1 - size.width());
  const int top = std::clamp(wanted.y(), area.top(), area.bottom() + 1 - size.height());
  if (left != wanted.x() || top != wanted.y()) {
    applying_ = true;
    move(left, top);
    applying_ = false;
  }
  // A program that moves the form by distances (a drag by its background)
  // starts from where the window is, or the first step would jump by how far
  // the window was brought in.
  layout_left_ = left;
  layout_top_ = top;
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
  const QSize area = on != nullptr ? on->availableGeometry().size() : QSize(4096, 4096);
  const auto side = [](int written, int designed, int room) {
    return std::min(written > 0 ? written : designed, std::max(1, room));
  };
  return {side(layout_width_, designed_.width(), area.width()),
          side(layout_height_, designed_.height(), area.height())};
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
  place_border();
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

Qt::WindowFlags FormWindow::frame_flags() const noexcept {
  // Only a window of type dialog is written as transient for its owner (X's
  // WM_TRANSIENT_FOR), which the window manager keeps above it.
  const Qt::WindowFlags type = owned_ ? Qt::Dialog : Qt::Window;
  switch (window_frame_) {
    case 0:
    case 4:
      return type | Qt::FramelessWindowHint;
    case 2:
      return type;
    default:  // 1: fixed single, a title bar and a close button
      return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
  }
}

// New flags make Qt take down the window's native part; a hidden window takes
// them when it shows, so that a kept form, whose frame goes back to its
// default and comes again from its program, keeps the native window it had.
void FormWindow::apply_frame() {
  if (isVisible() && windowFlags() != frame_flags()) {
    setWindowFlags(frame_flags());
    show();
  }
  if (window_frame_ == 4) border_spare_ = false;
  if (window_frame_ == 4 && border_[0] == nullptr) {
    for (QWidget*& strip : border_) {
      strip = new QWidget(this);
      strip->setObjectName(QString());
      strip->setAttribute(Qt::WA_TransparentForMouseEvents);
      strip->setAutoFillBackground(true);
      QPalette p = strip->palette();
      p.setColor(QPalette::Window, to_qcolor(kBorderGrey));
      strip->setPalette(p);
    }
  }
  for (QWidget* strip : border_) {
    if (strip != nullptr) strip->setVisible(window_frame_ == 4);
  }
  place_border();
}

// A dialog's program writes its frame at every open: the strips of the last
// open serve it, and a frame of another kind has them go as a new window
// would never have made them.
void FormWindow::drop_spare_border() {
  if (!border_spare_) return;
  border_spare_ = false;
  for (QWidget*& strip : border_) {
    delete strip;
    strip = nullptr;
  }
}

void FormWindow::place_border() {
  if (border_[0] == nullptr) return;
  const int w = width(), h = height();
  border_[0]->setGeometry(0, 0, w, 1);
  border_[1]->setGeometry(0, h - 1, w, 1);
  border_[2]->setGeometry(0, 0, 1, h);
  border_[3]->setGeometry(w - 1, 0, 1, h);
  for (QWidget* strip : border_) strip->raise();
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
  switch (mouse_pointer_) {
    case 0:
      unsetCursor();
      return;
    case 1:
      setCursor(Qt::ArrowCursor);
      return;
    case 2:
    case 5:
    case 15:
      setCursor(Qt::SizeAllCursor);
      return;
    case 3:
      setCursor(Qt::IBeamCursor);
      return;
    case 11:
      setCursor(Qt::WaitCursor);
      return;
    case 99: {
      const ResourceTable* resources = form() != nullptr ? form()->resources() : nullptr;
      auto cursor = module_cursor(resources, pointer_name_, devicePixelRatioF());
      if (cursor) {
        setCursor(*cursor);
      } else {
        unsetCursor();
        report_in_call("no cursor named \"" + pointer_name_.toStdString() +
                       "\" in the resources of " +
                       (form() != nullptr ? form()->module_name() : std::string("the module")));
      }
      return;
    }
    default:
      unsetCursor();
      return;
  }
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
  late_leave_ = false;  // the window it was for goes, and with it what it watched
  if (testAttribute(Qt::WA_WState_Created)) destroy();
  setWindowFlags(frame_flags());
}

void FormWindow::setVisible(bool visible) {
  if (visible) {
    settle_frame();
    drop_stale_activation();
  }
  QWidget::setVisible(visible);
}

// The window system's word that the window has the focus may come after the
// window is down again (it was closed as soon as it showed): Qt then takes
// the hidden window for the active one. Left so, the activation of this show
// would be no news to Qt, which hands out the focus only on news: no control
// would get it.
void FormWindow::drop_stale_activation() {
  if (isVisible() || QApplication::activeWindow() != this) return;
  QT_WARNING_PUSH
  QT_WARNING_DISABLE_DEPRECATED
  QApplication::setActiveWindow(nullptr);
  QT_WARNING_POP
}

bool FormWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip:
      if (!cells_.empty() && cells_.tool_tip(*static_cast<QHelpEvent*>(event))) return true;
      break;
    case QEvent::WindowActivate:
      if (form() != nullptr) form()->window_activated();
      // Qt hands out the focus after this event, in the same activation.
      if (chosen_focus_ != nullptr) {
        QMetaObject::invokeMethod(
            this, [this] { chosen_focus_ = nullptr; }, Qt::QueuedConnection);
      }
      break;
    case QEvent::FocusIn:
      if (chosen_focus_ != nullptr &&
          static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason) {
        focus_chosen_control();
      }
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

bool FormWindow::background_at(QPoint at) const {
  for (QWidget* w = childAt(at); w != nullptr && w != this; w = w->parentWidget()) {
    if (qobject_cast<const PanelControl*>(w) == nullptr &&
        dynamic_cast<ControlBase*>(w) != nullptr) {
      return false;
    }
  }
  return true;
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
  if (!background_at(event->position().toPoint())) return;
  background_press_ = true;
  // The form keeps the pointer while a button is held, also as the window moves.
  if (!offscreen()) grabMouse();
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
  const bool held = background_press_ && event->buttons() != Qt::NoButton;
  if (!held && (event->buttons() != Qt::NoButton || !background_at(event->position().toPoint()))) {
    return;
  }
  raise_mouse(Event::MouseMove, Qt::NoButton, event->buttons(), event->modifiers(),
              event->position());
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  had_pointer_ = true;
  if (cells_.release(*event) || !background_press_) return;
  if (event->buttons() == Qt::NoButton) {
    background_press_ = false;
    if (mouseGrabber() == this) releaseMouse();
  }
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
  const bool ours = applying_ || building() || background_press_;
  if (ours || window_frame_ == 0 || window_frame_ == 4 || !isVisible()) return;
  layout_left_ = x();
  layout_top_ = y();
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place_border();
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
  cells_.paint(painter, event->rect());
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

void FormWindow::watch_handle() {
  if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
}

void FormWindow::ignore_late_leave() {
  late_leave_ = true;
  watch_handle();
}

void FormWindow::prepare_show() {
  // A kept window keeps Qt's word of the pointer from its last open, and its
  // native window the cursor of the control the pointer was last on.
  setAttribute(Qt::WA_UnderMouse, false);
  for (QWidget* w : findChildren<QWidget*>()) w->setAttribute(Qt::WA_UnderMouse, false);
  if (QWindow* handle = windowHandle()) handle->setCursor(cursor());
  QWidget* chosen = focusWidget();
  chosen_focus_ = chosen != this ? chosen : nullptr;
}

// Qt gives an activated window's focus to the control it last noted for it;
// where it has none (the window system was quicker than the note), it focuses
// the window itself, and the dialog would open without the focus on the
// control its program chose. Only the activation that follows the show is
// corrected: later the window may take the focus on purpose.
void FormWindow::focus_chosen_control() {
  QWidget* chosen = chosen_focus_;
  chosen_focus_ = nullptr;
  if (chosen == nullptr || chosen->window() != this || !chosen->isVisible() ||
      !chosen->isEnabled()) {
    return;
  }
  chosen->setFocus(Qt::ActiveWindowFocusReason);
}

void FormWindow::activate_when_exposed() {
  activate_when_exposed_ = true;
  watch_handle();
}

// A kept window, hidden and shown again at once, hears what the window system
// says of its last open after it is back.
bool FormWindow::handle_event(QWindow* handle, QEvent* event) {
  bool swallow = false;
  switch (event->type()) {
    case QEvent::Expose:
      // Qt may still take the window for its focus window: the window
      // system's word that it has the focus again is then no news to Qt,
      // which would activate nothing.
      if (activate_when_exposed_ && handle->isExposed()) {
        activate_when_exposed_ = false;
        if (QGuiApplication::focusWindow() == handle && QApplication::activeWindow() != this) {
          QT_WARNING_PUSH
          QT_WARNING_DISABLE_DEPRECATED
          QApplication::setActiveWindow(this);
          QT_WARNING_POP
        }
      }
      break;
    case QEvent::Leave:
      // The leave of the last open: Qt would take it, with the pointer's entry
      // into the window shown again when both come in one batch, for a move
      // within the window, and the entry would be lost.
      swallow = late_leave_;
      late_leave_ = false;
      break;
    case QEvent::Enter:
      late_leave_ = false;  // once the pointer has entered, a leave is news
      break;
    default:
      break;
  }
  if (!late_leave_ && !activate_when_exposed_) handle->removeEventFilter(this);
  return swallow;
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (QWindow* handle = windowHandle(); handle != nullptr && watched == handle) {
    return handle_event(handle, event);
  }
  if (event->type() == QEvent::KeyPress) {
    return key_pressed(watched, static_cast<QKeyEvent*>(event));
  }
  if (event->type() == QEvent::KeyRelease) last_key_ = nullptr;
  return false;
}

bool FormWindow::key_pressed(QObject*, QKeyEvent* key) {
  if (form() == nullptr) return false;
  const std::int16_t down = virtual_key_of(key);
  const std::int16_t code = key_code_of(key);
  if (down == 0 && code == 0) return false;
  // One key press travels from the focused control up to the window when a
  // control ignores it; the form hears it once, at its first stop. A
  // modifier's press, made in the same place and millisecond as the key that
  // follows it, is told apart by its key.
  if (key == last_key_ && key->timestamp() == last_key_time_ && key->key() == last_key_qt_) {
    return false;
  }
  last_key_ = key;
  last_key_time_ = key->timestamp();
  last_key_qt_ = key->key();
  EventArgs args;
  args.shift = shift_code(key->modifiers());
  if (down != 0) {
    args.key_code = down;
    if (raise_event(Event::KeyDown, args).key_code == 0) return true;  // swallowed
  }
  if (code == 0) return false;
  args.key_code = code;
  return raise_event(Event::KeyPress, args).key_code ==
         0;  // a handler that sets key_code to 0 swallows the key
}

}  // namespace platform::detail
