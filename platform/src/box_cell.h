#pragma once

// A Box drawn by its panel. A panel whose controls are all boxes (the
// calendar's day grid, its month and year panels) draws them itself: one
// widget repaints a whole month instead of fifty, and building the form makes
// no widget per box. Each box stays a control of its own, a QObject named as
// the control and a child of its panel, with the Box's properties and a
// `geometry` (a QRect in its window's coordinates); the pointer reaches it as
// it reaches a Box with a widget: presses, releases and double clicks on it,
// entering and leaving it, its tool tip.

#include <QObject>
#include <QPointF>
#include <QRect>
#include <optional>
#include <vector>

#include "box_face.h"
#include "control_base.h"

class QHelpEvent;
class QMouseEvent;
class QPainter;

namespace platform::detail {

class BoxCells;

class FORMRT_INTERNAL BoxCell : public QObject, public BoxFace, public ControlBase {
  Q_OBJECT
  FORM_CONTROL_PROPERTIES
  FORMRT_BOX_PROPERTIES(FORM_QT_PROPERTY)
  Q_PROPERTY(QRect geometry READ geometry)

 public:
  // `panel` is a PanelControl, which draws it.
  explicit BoxCell(QWidget* panel);
  ~BoxCell() override;

  // Where it is drawn, in its window's coordinates.
  QRect geometry() const;
  // Where it is drawn on its panel.
  const QRect& place_on_panel() const noexcept { return rect_; }
  // Shown on its panel (Visible, as the panel last applied it).
  bool drawn() const noexcept { return shown_; }
  bool takes_input() const noexcept { return enabled_; }
  const QString& tip() const noexcept { return tool_tip_; }
  QWidget* panel() const noexcept { return panel_; }

  void paint(QPainter& painter, CaptionPen& pen);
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

 protected:
  void reset_kind(const LayoutGiven& given) override {
    reset_face(given);
    pointer_.reset();
  }
  QSize face_size() const override { return rect_.size(); }
  qreal face_dpr() const override;
  int face_dpi() const override;
  void repaint_face() override;
  void caption_changed() override;

 private:
  // How the control shows itself: through its panel.
  class View final : public ControlView {
   public:
    explicit View(BoxCell& cell) : cell_(cell) {}
    void place(const QRect& rect) override;
    void set_shown(bool shown) override;
    bool hidden() const override { return !cell_.shown_; }
    void set_enabled(bool enabled) override { cell_.enabled_ = enabled; }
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

  QWidget* panel_;
  BoxCells& cells_;
  View view_{*this};
  QRect rect_;
  bool shown_ = true;
  bool enabled_ = true;
  QString tool_tip_;
  BoxPointer pointer_;
};

// The boxes a panel draws, in the order they were built (the later on top),
// and where the pointer is among them.
class FORMRT_INTERNAL BoxCells {
 public:
  explicit BoxCells(QWidget* panel) : panel_(panel) {}
  BoxCells(const BoxCells&) = delete;
  BoxCells& operator=(const BoxCells&) = delete;

  bool empty() const noexcept { return cells_.empty(); }
  const std::vector<BoxCell*>& cells() const noexcept { return cells_; }
  void add(BoxCell* cell) { cells_.push_back(cell); }
  // No box under the pointer, pressed or waiting for a repaint, as when the
  // panel was new.
  void reset() noexcept {
    hovered_ = nullptr;
    pressed_ = nullptr;
    pointer_ = QPointF();
    pending_ = QRect();
  }

  // The topmost box drawn at `at` (panel coordinates), or nullptr.
  BoxCell* at(QPointF at) const;
  BoxCell* hovered() const noexcept { return hovered_; }

  void paint(QPainter& painter, const QRect& exposed);
  // A box's pixels changed (panel coordinates).
  void repaint(const QRect& rect);
  // The pointer may be over another box now: after a release, and when the
  // box under it was hidden.
  void placed();
  void hovered_box_hidden();
  // The pointer is at `at` (panel coordinates) as a hold of it elsewhere ends:
  // the panel was under it all along and hears no enter of its own.
  void pointer_at(QPointF at);

  // The panel's pointer events; each answers whether a box took it (the
  // others go on to the panel and the form, as they would from a Box).
  bool press(const QMouseEvent& event);
  bool release(const QMouseEvent& event);
  bool double_press(const QMouseEvent& event);
  bool move(const QMouseEvent& event);
  void entered(QPointF at);
  void left();
  bool tool_tip(const QHelpEvent& event);
  void palette_changed();

 private:
  void hover(BoxCell* cell);
  BoxCell* grabbed(const QMouseEvent& event);

  QWidget* panel_;
  std::vector<BoxCell*> cells_;
  BoxCell* hovered_ = nullptr;
  BoxCell* pressed_ = nullptr;  // the box that holds the pointer while a button is down
  QPointF pointer_;             // where the pointer was last seen on the panel
  QRect pending_;               // what is to be repainted, until the panel paints
};

}  // namespace platform::detail
