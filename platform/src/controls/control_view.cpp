/*
 * Passes a control's display requests straight to its Qt widget and answers from the widget's
 * current state, caching nothing.
 */
#include "controls/control_view.h"

#include <QApplication>
#include <QWidget>

namespace platform::detail {

void WidgetView::place(const QRect& rect) {
  widget_->setGeometry(rect);
}

void WidgetView::set_shown(bool shown) {
  widget_->setVisible(shown);
}

bool WidgetView::hidden() const {
  // False for a child not itself hidden, even while its window is.
  return widget_->isHidden();
}

void WidgetView::set_enabled(bool enabled) {
  widget_->setEnabled(enabled);
}

void WidgetView::set_tool_tip(const QString& text) {
  widget_->setToolTip(text);
}

void WidgetView::set_font(const QFont* font) {
  // A default QFont sets no attributes, so the widget inherits its parent's font again.
  widget_->setFont(font != nullptr ? *font : QFont());
}

void WidgetView::set_colour(QPalette::ColorRole role, const QColor& colour, bool fill) {
  // Not turned off here: a later call without fill keeps the background painted.
  if (fill) widget_->setAutoFillBackground(true);
  QPalette p = widget_->palette();
  p.setColor(role, colour);
  widget_->setPalette(p);
}

bool WidgetView::is_window() const {
  return widget_->isWindow();
}

bool WidgetView::under_pointer() const {
  return widget_->underMouse();
}

bool WidgetView::holds_focus() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == widget_ || widget_->isAncestorOf(focus));
}

void WidgetView::take_focus() {
  if (widget_->isWindow()) {
    widget_->activateWindow();
  } else {
    widget_->setFocus(Qt::OtherFocusReason);
  }
}

std::optional<QRect> WidgetView::rect_in_window() const {
  if (widget_->isWindow()) return std::nullopt;
  // mapTo adds up the offsets of nested panels: (5, 5) in a panel at (10, 20) gives (15, 25).
  return QRect(widget_->mapTo(widget_->window(), QPoint(0, 0)), widget_->size());
}

}  // namespace platform::detail
