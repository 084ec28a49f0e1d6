#pragma once

// The Box of a form: a control without a widget of its own, drawn by the
// canvas of its container (a panel, or the form's window) with the container's
// other boxes. One widget repaints a whole month instead of fifty, and
// building the form makes no widget per box. Each box is a control of its
// own, a QObject named as the control and a child of its container, with the
// Box's properties and a `geometry` (a QRect in its window's coordinates); the
// pointer reaches it as it would a widget stacked where the box was built:
// presses, releases and double clicks on it, entering and leaving it, its tool
// tip. A box whose TabStop is set is a stop of the form's Tab order and holds
// the keyboard focus inside its canvas, where Space and Return click it.

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <optional>
#include <vector>

#include "box/box_face.h"
#include "box/box_pointer.h"
#include "controls/control_base.h"

class QFocusEvent;
class QHelpEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace platform::detail {

class BoxCells;

// A window that has the boxes of its canvases tell Qt what to repaint just
// before it paints (a form's window): a month's boxes change one by one, and
// each update() would grow Qt's region anew; told at once, it grows once.
class BoxesWaiting {
 public:
  // `cells`, whose canvas is `canvas`, has changes to tell before the
  // window's next paint.
  virtual void boxes_waiting(QWidget* canvas, BoxCells& cells) = 0;

 protected:
  BoxesWaiting() = default;
  ~BoxesWaiting() = default;
  BoxesWaiting(const BoxesWaiting&) = default;
  BoxesWaiting& operator=(const BoxesWaiting&) = default;
};

class FORMRT_INTERNAL BoxCell : public QObject, public BoxFace, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_BOX_PROPERTIES(FORM_QT_PROPERTY)
  FORMRT_BOX_CELL_PROPERTIES(FORM_QT_PROPERTY)
  Q_PROPERTY(QRect geometry READ geometry)

 public:
  // `canvas` is the container that draws it: a control whose box_cells() are
  // there (a panel or the form's window).
  explicit BoxCell(QWidget* canvas);
  ~BoxCell() override;

  FORMRT_BOX_CELL_PROPERTIES(FORM_ACCESSORS)

  // Where it is drawn, in its window's coordinates.
  QRect geometry() const;
  // Where it is drawn on its canvas.
  const QRect& place_on_canvas() const noexcept { return rect_; }
  // Shown on its canvas (Visible, as the canvas last applied it).
  bool drawn() const noexcept { return shown_; }
  bool takes_input() const noexcept { return enabled_; }
  const QString& tip() const noexcept { return tool_tip_; }
  QWidget* canvas() const noexcept { return canvas_; }

  void paint(QPainter& painter, FacePainting& shared, bool focus_mark);
  void pointer_press(Qt::MouseButton button) { pointer_.press(button); }
  void pointer_release(Qt::MouseButton button, bool inside);
  void pointer_double_press(Qt::MouseButton button);
  void pointer_entered() { raise_event(Event::MouseEnter); }
  void pointer_left() { raise_event(Event::MouseLeave); }
  void look_changed() { palette_changed(); }

  void apply_scale() override;
  // Its kind's table (FORMRT_BOX_ROWS) as data, in slot order.
  static std::span<const PropertyRow> property_rows();
  QString caption_text() const override { return caption().trimmed(); }
  void act(Event event) override;
  QAccessible::Role accessible_role() const override;
  void add_accessible_state(QAccessible::State& state) const override;
  bool offers_pick() const override { return accessible_pick_; }
  bool reads_selected() const override { return accessible_selected_; }
  QString titles() const override { return accessible_title_of_; }
  // A TabStop that a user can see and use.
  bool tab_stop_now() const override;
  void take_tab_focus(Qt::FocusReason reason) override;

  // Its face's fields and its own are one control's.
  void field_changed() noexcept override { ControlBase::field_changed(); }

 protected:
  void reset_kind() override { pointer_.reset(); }
  bool kind_reset_keeps_shown(int) const override { return true; }
  // Its face (caption, fonts, colours, border, icon) and what it tells
  // assistive technology: a program writes them at every open of a dialog.
  bool kind_defers(int slot) const override {
    namespace box = platform::box;
    return (slot >= box::slot::caption && slot <= box::slot::backshadow) ||
           slot == box::slot::tool_tip_text || slot == box::slot::accessible_name ||
           slot == box::slot::accessible_description;
  }
  QSize face_size() const override { return rect_.size(); }
  qreal face_dpr() const override;
  int face_dpi() const override;
  void repaint_face() override;
  void caption_changed() override;

 private:
  void keep_flag(bool& field, const bool& value) { field = value; }
  void keep_text(QString& field, const QString& value) { field = value; }
  void tell_selected(bool& field, const bool& value);

  // How the control shows itself: through its canvas.
  class View final : public ControlView {
   public:
    explicit View(BoxCell& cell) : cell_(cell) {}
    void place(const QRect& rect) override;
    void set_shown(bool shown) override;
    bool hidden() const override { return !cell_.shown_; }
    void set_enabled(bool enabled) override;
    void set_tool_tip(const QString& text) override { cell_.tool_tip_ = text; }
    void set_font(const QFont*) override {}  // a Box has its own font texts
    void set_colour(QPalette::ColorRole, const QColor&, bool) override {}
    bool is_window() const override { return false; }
    bool under_pointer() const override;
    bool holds_focus() const override;
    void take_focus() override;
    std::optional<QRect> rect_in_window() const override { return cell_.geometry(); }
    QWidget* widget() const override { return nullptr; }

   private:
    BoxCell& cell_;
  };

  FORMRT_BOX_CELL_PROPERTIES(FORM_FIELD)
  QWidget* canvas_;
  BoxCells& cells_;
  View view_{*this};
  QRect rect_;
  bool shown_ = true;
  bool enabled_ = true;
  QString tool_tip_;
  BoxPointer pointer_;
};

// The boxes a canvas draws, in the order they were built, and where the
// pointer and the keyboard focus are among them. The canvas paints them under
// its child widgets; a box built after a child widget lies over it, so that
// widget is masked where the box is (restack), and a point that a child
// widget covers is the widget's, not a box's.
class FORMRT_INTERNAL BoxCells {
 public:
  explicit BoxCells(QWidget* canvas) : canvas_(canvas) {}
  BoxCells(const BoxCells&) = delete;
  BoxCells& operator=(const BoxCells&) = delete;

  bool empty() const noexcept { return cells_.empty(); }
  const std::vector<BoxCell*>& cells() const noexcept { return cells_; }
  void add(BoxCell* cell) { cells_.push_back(cell); }
  // No box under the pointer, pressed, focused or waiting for a repaint, as
  // when the canvas was new.
  void reset() {
    tell();
    hovered_ = nullptr;
    pressed_ = nullptr;
    focused_ = nullptr;
    pointer_ = QPointF();
    pending_ = QRect();
  }

  // The topmost box drawn at `at` (canvas coordinates) where no child widget
  // of the canvas covers it, or nullptr.
  BoxCell* at(QPointF at) const;
  BoxCell* hovered() const noexcept { return hovered_; }

  // Paints the boxes in `exposed` (canvas coordinates), what the painter's
  // paint event asks for.
  void paint(QPainter& painter, const QRegion& exposed);
  // A box's pixels changed (canvas coordinates). The first change since the
  // last paint is told to Qt at once, the rest when the window is about to
  // paint (tell()).
  void repaint(const QRect& rect);
  // Tells Qt all that changed since the last paint, if it does not know yet.
  void tell();
  // Masks each child widget of the canvas where a box built after it lies.
  void restack();
  // The pointer may be over another box now: after a release, and when the
  // box under it was hidden.
  void placed();
  void hovered_box_hidden();
  // The pointer is at `at` (canvas coordinates) as a hold of it elsewhere ends:
  // the canvas was under it all along and hears no enter of its own.
  void pointer_at(QPointF at);
  // The pointer went on to a child widget of the canvas, over any box.
  void covered();

  // The canvas's pointer events; each answers whether a box took it (the
  // others go on to the canvas and the form, as they would from a widget).
  bool press(const QMouseEvent& event);
  bool release(const QMouseEvent& event);
  bool double_press(const QMouseEvent& event);
  bool move(const QMouseEvent& event);
  void entered(QPointF at);
  void left();
  bool tool_tip(const QHelpEvent& event);
  void palette_changed();

  // The box with the keyboard focus while the canvas has it, or nullptr.
  BoxCell* focused() const;
  // Gives `cell` the focus: the canvas takes Qt's focus and the box draws its
  // mark when the form asks for one.
  void focus(BoxCell* cell, Qt::FocusReason reason);
  // The canvas's focus events and keys: Space and Return click the focused box.
  void focus_in();
  void focus_out(Qt::FocusReason reason);
  bool key_pressed(const QKeyEvent& event);
  // The form's focus mark was switched on or off.
  void focus_mark_changed();

 private:
  void hover(BoxCell* cell);
  BoxCell* grabbed(const QMouseEvent& event);
  bool canvas_has_focus() const;

  QWidget* canvas_;
  std::vector<BoxCell*> cells_;
  BoxCell* hovered_ = nullptr;
  BoxCell* pressed_ = nullptr;  // the box that holds the pointer while a button is down
  BoxCell* focused_ = nullptr;  // the box the canvas's focus is on
  QPointF pointer_;             // where the pointer was last seen on the canvas
  QRect pending_;               // what is to be repainted, until the canvas paints
  bool untold_ = false;         // part of pending_ waits for tell()
};

}  // namespace platform::detail
