#pragma once

// How a control shows itself. The control (ControlBase: its property table,
// its events) decides what it shows; its view puts it on the screen. A control
// with a widget of its own shows itself through WidgetView; a control drawn by
// another (a cell of a grid that one widget paints) brings a view of its own.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <optional>

#include "base/internal_api.h"

class QWidget;

namespace platform::detail {

class ControlView {
 public:
  virtual ~ControlView() = default;

  // Its place in its parent (panel or window), in pixels.
  virtual void place(const QRect& rect) = 0;
  virtual void set_shown(bool shown) = 0;
  // Whether it is hidden now, whatever Visible was last written.
  virtual bool hidden() const = 0;
  virtual void set_enabled(bool enabled) = 0;
  virtual void set_tool_tip(const QString& text) = 0;
  // Its own font, or none (nullptr): the form's.
  virtual void set_font(const QFont* font) = 0;
  // One colour of its look; `fill` paints its background with the Window colour.
  virtual void set_colour(QPalette::ColorRole role, const QColor& colour, bool fill) = 0;
  virtual bool is_window() const = 0;
  virtual bool under_pointer() const = 0;
  // Whether it, or a control on it, has the keyboard focus.
  virtual bool holds_focus() const = 0;
  virtual void take_focus() = 0;
  // Where it is in its window's coordinates; nothing for a window.
  virtual std::optional<QRect> rect_in_window() const = 0;
  // The widget it shows through; nullptr for a control drawn by another.
  virtual QWidget* widget() const = 0;
};

class FORMRT_INTERNAL WidgetView final : public ControlView {
 public:
  explicit WidgetView(QWidget* widget) : widget_(widget) {}

  void place(const QRect& rect) override;
  void set_shown(bool shown) override;
  bool hidden() const override;
  void set_enabled(bool enabled) override;
  void set_tool_tip(const QString& text) override;
  void set_font(const QFont* font) override;
  void set_colour(QPalette::ColorRole role, const QColor& colour, bool fill) override;
  bool is_window() const override;
  bool under_pointer() const override;
  bool holds_focus() const override;
  void take_focus() override;
  std::optional<QRect> rect_in_window() const override;
  QWidget* widget() const override { return widget_; }

 private:
  QWidget* widget_;
};

}  // namespace platform::detail
