/*
 * Turns a pointer code and name into a cursor, and makes Qt forget which widgets the pointer was
 * on. The two halves share no state: the first returns its cursor without setting it, the second
 * changes Qt's own marks on the window and its child widgets.
 */
#include "window/window_pointer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <optional>
#include <string>
#include <vector>

#include "base/cursors.h"
#include "base/report.h"
#include "window/window_context.h"

namespace platform::detail {

namespace {

std::optional<Qt::CursorShape> shape_of(int mouse_pointer) noexcept {
  switch (mouse_pointer) {
    case 1:
      return Qt::ArrowCursor;
    case 2:
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 3:
      return Qt::IBeamCursor;
    case 11:
      return Qt::WaitCursor;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<QCursor> pointer_for(const QWidget& window, int mouse_pointer,
                                   const QString& pointer_name, const WindowContext* form) {
  if (mouse_pointer != 99) {
    if (const auto shape = shape_of(mouse_pointer)) return QCursor(*shape);
    return std::nullopt;
  }
  // Only code 99 gets here. Without a form the lookup runs with a null table, and a failed one is
  // reported under a general module name.
  const ResourceTable* resources = form != nullptr ? form->resources() : nullptr;
  if (auto cursor = module_cursor(resources, pointer_name, window.devicePixelRatioF())) {
    return cursor;
  }
  report_in_call("no cursor named \"" + pointer_name.toStdString() + "\" in the resources of " +
                 (form != nullptr ? form->module_name() : std::string("the module")));
  return std::nullopt;
}

bool let_go_of_pointer(QWidget& window, bool had_pointer) {
  std::vector<QWidget*> under_pointer;
  // The window is the control for the boxes it draws: Qt remembers it once
  // it had the pointer's events, entered or not.
  if (window.underMouse() || had_pointer) under_pointer.push_back(&window);
  // The marks are collected before the leave is sent, because Qt clears a widget's mark when it
  // delivers a leave to it.
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->underMouse()) under_pointer.push_back(w);
  }
  if (under_pointer.empty()) return false;
  // Without a native window there is nothing to send the leave to, but the marks are still cleared
  // and the result is still true.
  if (QWindow* handle = window.windowHandle()) {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(handle, &leave);
  }
  // A control hidden while the pointer was on it heard no leave.
  for (QWidget* w : under_pointer) w->setAttribute(Qt::WA_UnderMouse, false);
  return true;
}

}  // namespace platform::detail
