#pragma once

// The window of a form (object 0), an object of its form like every control:
// Left, Top, Width, Height in form units (its place on the screen; Width and
// Height the client area), Caption, BackColor, WindowFrame, MousePointer,
// PointerName and KeyPreview, as Qt properties of the same names.
//
// FocusMark, off by default, draws a ring on the Box that holds the keyboard
// focus. The window is also the canvas of the boxes that lie on the form
// itself (box_cell.h).
//
// It also turns the input on its window into the form's events: MouseDown,
// MouseMove and MouseUp for presses on its background (the client area and the
// empty area of panels), KeyDown and KeyPress for keys pressed anywhere in it
// before the focused control sees them, FormActivate, and a close request as FormClose
// followed by the end of the form.

#include <QPointer>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <vector>

#include "base/notify_accessibility.h"
#include "controls/box_cell.h"
#include "controls/control_base.h"
#include "window/background_press.h"
#include "window/form_keys.h"
#include "window/frame_border.h"
#include "window/frame_flags.h"
#include "window/handle_watch.h"
#include "window/open_focus.h"
#include "window/screen_geometry.h"
#include "window/window_cursor.h"

namespace platform::detail {

class ControlContext;
class WindowContext;

class FormWindow : public QWidget, public ControlBase, public SeenWindow, public BoxesWaiting {
  Q_OBJECT
  FORMRT_OBJECT_PROPERTIES(FORM_QT_PROPERTY)
  FORMRT_FORM_PROPERTIES(FORM_QT_PROPERTY)

 public:
  // The window is a control of its form too: `control` is the form as its
  // controls see it, `window` what the window asks of it besides.
  FormWindow(ControlContext* control, WindowContext* window);
  ~FormWindow() override;

  FORMRT_FORM_PROPERTIES(FORM_ACCESSORS)
  // Its kind's table (FORMRT_FORM_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();

  // The window belongs to a form again (a kept form opened anew).
  void attach(ControlContext* control, WindowContext* window) noexcept;
  // The form has ended: no more events from this window.
  void detach() noexcept;
  // The form as the window sees it; nullptr once detached. (ControlBase::form()
  // is the same form as a control sees it.)
  WindowContext* form() const noexcept { return window_form_; }
  // Applies what the layout set (size, place, frame, pointer) at once.
  void end_build() override;
  // The window itself as a stop of Tab: the box of its own that held the
  // focus lets it go, or the focus would stay on that box for good.
  void take_tab_focus(Qt::FocusReason reason) override;
  bool position_set() const noexcept { return position_set_; }
  // Whether the window has been on the screen, in this open or an earlier
  // one of its program (a kept form): only then may anyone have read it.
  bool seen() const noexcept override { return seen_; }
  void mark_seen() noexcept { seen_ = true; }
  // Whether the pointer's events came to the window itself (its background,
  // the boxes it draws) since it last heard the pointer leave.
  bool had_pointer() const noexcept { return had_pointer_; }
  // The form opens as a dialog of another window (a window of type dialog,
  // kept above that window by the window manager, with no task-list entry of
  // its own), on `screen`, the owner's. Not owned, it is a window of its own
  // on the screen under the place it was asked for. Given before it shows.
  void open_for_owner(bool owned, QScreen* screen);
  // The screen the window opens on: its owner's; else the one under the
  // top-left corner asked for, or the nearest to it when none is; the primary
  // one when no place was asked for.
  QScreen* target_screen() const;
  // The screen most of `window` lies on, or the nearest to it when it lies on
  // none: Qt keeps a window on its last screen when its centre leaves them all.
  static QScreen* screen_of(const QWindow* window) { return detail::screen_of(window); }
  // Places the window in the centre of its screen (no Left/Top given).
  void centre();
  // Gives the window the size it shows on its screen, which may be another
  // than the one it was sized for while its program wrote its place.
  void fit_screen();
  // Moves the window wholly into the available area of its screen. From then
  // on Left and Top read where the window is; what the program wrote before
  // is not kept.
  void keep_on_screen();

  // The size the window shows: Width and Height as written, except that a side
  // of zero or less shows the designed size (a window of no size could never
  // be seen or closed) and no side is larger than the screen's available area,
  // whoever asked for it, the layout included: the content is scaled down to
  // fit instead.
  QSize shown_size() const;
  void set_designed_size(QSize size) { designed_ = size; }

  QString caption_text() const override { return caption_; }
  QAccessible::Role accessible_role() const override {
    return isModal() ? QAccessible::Dialog : QAccessible::Window;
  }
  BoxCells* box_cells() noexcept override { return &cells_; }
  void boxes_waiting(QWidget* canvas, BoxCells& cells) override;
  void child_placed() override { cells_.restack(); }

  // The form is the source of its scale, not placed by it.
  void update_geometry() override {}
  void apply_scale() override {}

  bool eventFilter(QObject* watched, QEvent* event) override;
  void setVisible(bool visible) override;
  // Gives the window the frame that was written while it was hidden.
  void settle_frame();
  // Once the program has opened its form: the border strips of the last open
  // that no WindowFrame 4 of this one claimed go.
  void drop_spare_border() { border_.drop_spare(); }
  // See HandleWatch.
  void ignore_late_leave() { handle_watch_.ignore_late_leave(); }
  void activate_when_exposed() { handle_watch_.activate_when_exposed(); }
  // Just before the window shows, as a new one would: nothing is under the
  // pointer yet (the window system says when it enters), the window system
  // shows the form's own pointer over it until the pointer moves onto a
  // control, and the control the program gave the focus to is noted.
  void prepare_show();

 protected:
  void release_kind() override;
  void reset_kind() override;
  // Its reset forgets that Left or Top was written (a new window is not
  // placed): those the layout gives are written again. The rest its end of
  // the build applies from the fields.
  bool kind_reset_keeps_shown(int slot) const override {
    return slot != platform::form::slot::left && slot != platform::form::slot::top;
  }
  void place_at(int& field, const int& value) override;
  void size_to(int& field, const int& value) override;
  void show_visible(bool& field, const bool& value) override;

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void show_caption(QString& field, const QString& v);
  void paint_back(uint& field, const uint& v);
  void frame(int& field, const int& v);
  void point(int& field, const int& v);
  void name_pointer(QString& field, const QString& v);
  void mark_focus(bool& field, const bool& v);

  void apply_size();
  void apply_frame();
  Qt::WindowFlags frame_flags() const noexcept {
    return detail::frame_flags(window_frame_, owned_);
  }
  void apply_cursor();
  void raise_mouse(Event event, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers, QPointF at);
  bool key_pressed(QObject* watched, class QKeyEvent* key);
  void boxes_follow_pointer(QPointF global);

  FORMRT_FORM_PROPERTIES(FORM_FIELD)
  WindowContext* window_form_ = nullptr;
  QSize designed_{320, 240};
  bool owned_ = false;
  QPointer<QScreen> owner_screen_;
  bool position_set_ = false;
  bool seen_ = false;
  bool applying_ = false;  // our own move/resize in progress
  HandleWatch handle_watch_{this};
  OpenFocus open_focus_;
  BackgroundPress background_{this};
  WindowCursor cursor_;
  bool had_pointer_ = false;
  FormKeys keys_;
  FrameBorder border_;
  BoxCells cells_{this};  // the boxes on the form itself
  // Canvases whose boxes tell Qt of their changes before the next paint.
  struct Waiting {
    QPointer<QWidget> canvas;
    BoxCells* cells;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace platform::detail
