#include "window/window_pointer.h"

#include <QCursor>
#include <QWidget>
#include <optional>
#include <string>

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

void show_pointer(QWidget& window, int mouse_pointer, const QString& pointer_name,
                  const WindowContext* form) {
  if (mouse_pointer != 99) {
    if (const auto shape = shape_of(mouse_pointer)) {
      window.setCursor(*shape);
    } else {
      window.unsetCursor();
    }
    return;
  }
  const ResourceTable* resources = form != nullptr ? form->resources() : nullptr;
  if (auto cursor = module_cursor(resources, pointer_name, window.devicePixelRatioF())) {
    window.setCursor(*cursor);
    return;
  }
  window.unsetCursor();
  report_in_call("no cursor named \"" + pointer_name.toStdString() + "\" in the resources of " +
                 (form != nullptr ? form->module_name() : std::string("the module")));
}

}  // namespace platform::detail
