#include "form/form_instance.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <deque>

#include "base/notify_accessibility.h"
#include "base/platform_offscreen.h"
#include "base/report.h"
#include "base/test_hooks.h"
#include "controls/control_base.h"
#include "controls/sight.h"
#include "window/form_window.h"
#include "window/tab_order.h"

namespace platform::detail {

namespace {

// Handlers that write into each other's Change without end would exhaust the
// stack; a depth this large is a program's loop, not a design.
constexpr std::size_t kMaxDispatchDepth = 200;

}  // namespace

const std::vector<FormInstance*>& open_forms() {
  return open_form_list();
}

FormInstance::FormInstance(FormSource source, std::shared_ptr<const Layout> layout)
    : source_(std::move(source)), layout_(std::move(layout)) {
  take_table();
}

FormInstance::~FormInstance() {
  give_back_table();
  if (window_ != nullptr) {
    window_->detach();
    window_->hide();
    delete window_;
  }
}

void FormInstance::take_table() {
  TableStore& store = table_store();
  if (store.unused.empty()) {
    table_ = &store.shells.emplace_back();
  } else {
    table_ = store.unused.back();
    store.unused.pop_back();
  }
  table_->form = this;
  table_->serial = ++store.serial;
  open_form_list().push_back(this);
}

void FormInstance::give_back_table() {
  ended_ = true;
  if (table_ == nullptr) return;
  table_->form = nullptr;
  table_store().unused.push_back(table_);
  table_ = nullptr;
  auto& list = open_form_list();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void FormInstance::build() {
  const Layout& layout = *layout_;
  // A parked form keeps its window and controls; a new one makes them here.
  const bool again = window_ != nullptr;
  if (!again) {
    window_ = new FormWindow(this, this);
    window_->setObjectName(QString::fromStdString(source_.program));
    objects_.resize(layout.objects.size());
    objects_[0] = {window_, window_, layout.objects[0].kind};
  }
  // The designed size is the default size (a layout without one gets a small window).
  const QSize designed(layout.design_width > 0 ? layout.design_width : 320,
                       layout.design_height > 0 ? layout.design_height : 240);
  window_->set_designed_size(designed);
  window_->set_layout_width(designed.width());
  window_->set_layout_height(designed.height());
  write_layout_again(0);
  for (std::size_t i = 1; i < layout.objects.size(); ++i) {
    if (again) {
      write_layout_again(i);
    } else {
      make_control(i);
    }
  }
  order_tabs(objects_);
  window_->end_build();
  update_scale();
  // The controls' places follow the form's, which has just been set.
  for (std::size_t i = 1; i < objects_.size(); ++i) objects_[i].control->end_build();
  building_ = false;
  owed_at_build_ = owed_;
  owed_at_build_.resize(objects_.size(), 0);
  for (std::size_t i = 1; i < objects_.size(); ++i) objects_[i].control->as_built();
  focus_policies_.assign(objects_.size(), Qt::NoFocus);
  for (std::size_t i = 1; i < objects_.size(); ++i) {
    if (QWidget* w = objects_[i].control->widget()) focus_policies_[i] = w->focusPolicy();
  }
  update_focus_chain();
}

void FormInstance::make_control(std::size_t i) {
  const Layout& layout = *layout_;
  const LayoutObject& o = layout.objects[i];
  // A control lies on its panel's widget, or on the window.
  QWidget* parent = window_;
  if (o.parent >= 0) {
    if (QWidget* panel = objects_[static_cast<std::size_t>(o.parent)].control->widget()) {
      parent = panel;
    }
  }
  ControlBase* control = o.kind->create(parent);
  control->bind(this, static_cast<std::int32_t>(i));
  QObject* object = control->object();
  object->setObjectName(o.qt_name);
  if (o.parent >= 0) control->set_parent_name(o.qt_parent_name);
  for (const LayoutProperty& p : o.properties) layout.write(*control, p);
  // Keys go to the widget with the focus, which a program may give any
  // control (a panel holds it for the boxes it draws): the form hears them
  // first there, Tab included, before the widget moves the focus on.
  if (QWidget* w = control->widget()) w->installEventFilter(window_);
  objects_[i] = {object, control, o.kind};
}

void FormInstance::update_scale() {
  if (dispatching_ > 0) {
    scale_pending_ = true;
    return;
  }
  scale_now();
}

void FormInstance::scale_now() {
  scale_pending_ = false;
  const Layout& layout = *layout_;
  qreal s = 1.0;
  QSize shown;
  if (window_ != nullptr) {
    shown = window_->shown_size();
    if (layout.design_width > 0) s = std::min(s, qreal(shown.width()) / layout.design_width);
    if (layout.design_height > 0) s = std::min(s, qreal(shown.height()) / layout.design_height);
  }
  if (s <= 0) s = 1.0;  // a form of no size shows nothing anyway
  QPoint origin;
  if (s < 1.0) {
    // A form shown wider than designed asks for what lies beyond its designed
    // width too (the calendar's state column): its content starts at the left
    // edge, as unscaled, so that every control that fits the width is seen.
    // Narrower, the designed area is centred in what the scale leaves over.
    const bool wider = shown.width() > layout.design_width;
    origin = QPoint(
        wider ? 0 : static_cast<int>(std::lround((shown.width() - layout.design_width * s) / 2)),
        static_cast<int>(std::lround((shown.height() - layout.design_height * s) / 2)));
  }
  if (s == scale_ && origin == origin_) return;
  const bool rescaled = s != scale_;
  scale_ = s;
  origin_ = origin;
  if (!rescaled) {
    if (!building_) {
      for (const FormObject& o : objects_) o.control->update_geometry();
    }
    return;
  }
  if (window_ == nullptr) return;
  QFont f = QApplication::font();
  if (s != 1.0) f.setPointSizeF(f.pointSizeF() * s);
  window_->setFont(s == 1.0 ? QFont() : f);
  if (building_) return;
  for (const FormObject& o : objects_) o.control->apply_scale();
  update_focus_chain();
}

void FormInstance::dispatch(std::int32_t id, Event event, EventArgs& args) {
  if (building_ || ended_ || source_.entry == nullptr) return;
  if (id < 0 || static_cast<std::size_t>(id) >= objects_.size()) return;
  if (dispatch_depth() >= kMaxDispatchDepth) {
    report_in_call("events nested too deeply; " +
                   layout_->objects[static_cast<std::size_t>(id)].full_name + " event " +
                   std::to_string(int(event)) + " dropped");
    return;
  }
  args.index = layout_->objects[static_cast<std::size_t>(id)].index;
  EventArgs copy = args;
  {
    DispatchScope scope(source_.program, this);
    ++dispatching_;
    try {
      source_.entry(table_, id, static_cast<std::int32_t>(event), &copy);
    } catch (...) {
      report_failure(source_.program, "exception out of the program's entry");
    }
    if (--dispatching_ == 0) window_in_sync();
  }
  args = copy;
}

bool FormInstance::handles(std::int32_t id, Event event) const {
  if (source_.entry == nullptr || ended_ || id < 0 ||
      static_cast<std::size_t>(id) >= objects_.size()) {
    return false;
  }
  // The entry answers a negative event id with whether it handles that event.
  EventArgs args;
  args.index = layout_->objects[static_cast<std::size_t>(id)].index;
  return source_.entry(table_, id, -static_cast<std::int32_t>(event), &args) == 1;
}

void FormInstance::update_focus_chain() {
  if (building_ && focus_policies_.empty()) return;
  for (std::size_t i = 1; i < objects_.size() && i < focus_policies_.size(); ++i) {
    QWidget* w = objects_[i].control->widget();
    if (w == nullptr) continue;
    const Qt::FocusPolicy policy =
        objects_[i].control->outside_window() ? Qt::NoFocus : focus_policies_[i];
    if (w->focusPolicy() != policy) w->setFocusPolicy(policy);
  }
}

bool FormInstance::hold_visible(ControlBase& control) {
  return held_visible_.hold(control, !building_ && dispatching_ > 0);
}

void FormInstance::window_in_sync() {
  // The scale first, as when it followed each write at once: the Visible
  // writes were held back then too.
  if (scale_pending_) scale_now();
  held_visible_.flush();
}

void FormInstance::end(int result) {
  if (ended_) return;
  ended_ = true;
  result_ = result;
  if (loop_ != nullptr) loop_->exit(0);
  if (ended_hook_) {
    const std::function<void()> hook = std::move(ended_hook_);
    ended_hook_ = nullptr;
    hook();
  }
}

void FormInstance::run(bool modal, const FormInstance* caller, QWindow* owner) {
  if (!open(modal, caller, owner)) return;
  QEventLoop loop;
  loop_ = &loop;
  if (!ended_) loop.exec(QEventLoop::DialogExec);
  loop_ = nullptr;
}

bool FormInstance::open(bool modal, const FormInstance* caller, QWindow* owner) {
  EventArgs args;
  dispatch(0, Event::FormOpen, args);
  settle_all();
  window_->drop_spare_border();
  if (ended_) return false;
  // The window system keeps a dialog above the form it was run from, or
  // above the window its caller named, and it opens on that one's screen.
  if (caller != nullptr && caller->window_ != nullptr) owner = caller->window_->windowHandle();
  window_->open_for_owner(owner != nullptr, FormWindow::screen_of(owner));
  window_->settle_frame();
  window_->fit_screen();
  if (!window_->position_set()) window_->centre();
  window_->keep_on_screen();
  if (modal) window_->setWindowModality(Qt::ApplicationModal);
  if (owner != nullptr) {
    window_->winId();
    if (QWindow* handle = window_->windowHandle()) handle->setTransientParent(owner);
  }
  // A form that holds the pointer (a drag on its background) lets it go: the
  // new window must receive the mouse.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  window_->prepare_show();
  if (window_->visible()) window_->show();
  window_->mark_seen();
  if (listened_to(window_)) {
    for (const FormObject& o : objects_) {
      if (o.control != nullptr) tell_hidden_if_outside(*o.control);
    }
  }
  shown_ = true;
  if (!offscreen()) window_->raise();  // the offscreen platform cannot, and says so
  window_->activateWindow();
  window_->activate_when_exposed();
  notify_form_shown(window_);
  return true;
}

void FormInstance::window_activated() {
  if (!activation_.activated(shown_)) return;
  EventArgs args;
  dispatch(0, Event::FormActivate, args);
}

void FormInstance::window_deactivated() {
  activation_.deactivated();
}

void FormInstance::child_opened() {
  // The caller's window is seen again while the new form runs.
  settle_all();
  window_in_sync();
  activation_.child_opened();
}

void FormInstance::child_closed() {
  const bool gone = ended_ || window_ == nullptr;
  activation_.child_closed(gone || window_->isActiveWindow());
  if (gone) return;
  // Raised once the handler that ran the modal form has returned.
  QPointer<FormWindow> window = window_;
  const std::uint64_t serial = table_->serial;
  QMetaObject::invokeMethod(
      window_,
      [window, serial] {
        if (window.isNull() || window->form() == nullptr) return;
        // A window's context is always the instance that built it.
        auto* form = static_cast<FormInstance*>(window->form());
        if (form->table()->serial != serial || form->ended()) return;
        EventArgs args;
        form->dispatch(0, Event::FormActivate, args);
      },
      Qt::QueuedConnection);
}

QWidget* FormInstance::window_widget() const noexcept {
  return window_;
}

bool FormInstance::marks_focus() const {
  return window_ != nullptr && window_->focus_mark();
}

}  // namespace platform::detail
