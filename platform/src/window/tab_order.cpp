#include "window/tab_order.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "controls/control_base.h"
#include "window/window_context.h"

namespace platform::detail {

namespace {

bool is_stop(const ControlBase& control, const QWidget* window) {
  if (const QWidget* w = control.widget()) {
    return (w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisible() && w->isEnabled() &&
           w->window() == window;
  }
  return control.tab_stop_now();
}

}  // namespace

bool move_focus_by_tab(const WindowContext& form, const QWidget& window, bool next) {
  const std::vector<FormObject>& objects = form.objects();
  std::vector<ControlBase*> stops;
  bool any_box = false;
  for (std::size_t i = 1; i < objects.size(); ++i) {
    ControlBase* control = objects[i].control;
    if (control == nullptr || !is_stop(*control, &window)) continue;
    any_box = any_box || control->widget() == nullptr;
    stops.push_back(control);
  }
  if (!any_box) return false;
  std::stable_sort(stops.begin(), stops.end(), [](const ControlBase* a, const ControlBase* b) {
    return a->tab_index() < b->tab_index();
  });
  // The window takes the focus only so that keys reach a form without a stop:
  // here there are stops, and a Tab onto the window would be one that a screen
  // reader tells nothing of (it moves no focus it sees) and a user sees nothing at.
  // Where the focus is: a box first, as its canvas holds Qt's focus for it.
  const QWidget* focus = QApplication::focusWidget();
  auto here = std::find_if(stops.begin(), stops.end(), [](const ControlBase* c) {
    return c->widget() == nullptr && c->view().holds_focus();
  });
  if (here == stops.end()) {
    here = std::find_if(stops.begin(), stops.end(), [focus](const ControlBase* c) {
      return focus != nullptr && c->widget() == focus;
    });
  }
  const auto n = static_cast<std::ptrdiff_t>(stops.size());
  std::ptrdiff_t to;
  if (here == stops.end()) {
    to = next ? 0 : n - 1;
  } else {
    const std::ptrdiff_t at = here - stops.begin();
    to = next ? (at + 1) % n : (at + n - 1) % n;
  }
  stops[static_cast<std::size_t>(to)]->take_tab_focus(next ? Qt::TabFocusReason
                                                           : Qt::BacktabFocusReason);
  return true;
}

void order_tabs(const std::vector<FormObject>& objects) {
  std::vector<std::pair<int, QWidget*>> order;
  bool any = false;
  for (std::size_t i = 1; i < objects.size(); ++i) {  // the window is not in its own chain
    QWidget* w = objects[i].control->widget();
    if (w == nullptr || w->focusPolicy() == Qt::NoFocus) continue;
    const int tab = objects[i].control->tab_index();
    any = any || tab != 0;
    order.emplace_back(tab, w);
  }
  if (!any || order.size() < 2) return;
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < order.size(); ++i) {
    QWidget::setTabOrder(order[i - 1].second, order[i].second);
  }
}

}  // namespace platform::detail
