// The switches and the hook of test_hooks.h that belong to running forms.

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "base/test_hooks.h"
#include "form/form_instance.h"
#include "runtime/runtime_state.h"
#include "window/form_window.h"

namespace platform::detail {

bool set_form_reuse(bool on) {
  const bool previous = test_hooks().form_reuse;
  test_hooks().form_reuse = on;
  if (!on) {
    if (Session* s = current_session()) s->kept.drop();
  }
  return previous;
}

FormShownHook set_form_shown_hook(FormShownHook hook) {
  FormShownHook previous = std::move(test_hooks().form_shown);
  test_hooks().form_shown = std::move(hook);
  return previous;
}

namespace {
// The serial of the form `window` shows now; 0 for none.
std::uint64_t serial_of(const QWidget* window) {
  const auto* w = qobject_cast<const FormWindow*>(window);
  if (w == nullptr || w->form() == nullptr) return 0;
  // A window's context is always the instance that built it.
  return form_serial(static_cast<const FormInstance*>(w->form())->table());
}
}  // namespace

void notify_form_shown(QWidget* window) {
  if (!test_hooks().form_shown) return;
  // For this open only: a window kept for the next open is the same window.
  const std::uint64_t serial = serial_of(window);
  QPointer<QWidget> w = window;
  QMetaObject::invokeMethod(
      window,
      [w, serial] {
        if (w.isNull() || !form_open(w) || serial_of(w) != serial || !test_hooks().form_shown) {
          return;
        }
        FormShownHook hook = test_hooks().form_shown;  // a hook may replace itself
        hook(w);
      },
      Qt::QueuedConnection);
}

}  // namespace platform::detail
