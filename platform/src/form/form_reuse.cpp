// The kept form's half of FormInstance: set aside, hidden, at its close, and
// given its layout again at its next open, where a row is written only if it
// no longer holds what a new build would give it.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QWindow>
#include <bit>

#include "controls/control_base.h"
#include "form/form_instance.h"
#include "window/form_window.h"
#include "window/window_pointer.h"

namespace platform::detail {

namespace {

// How long a closing form waits for the window system to say that its window
// is down; a platform that never says so costs each close this much.
constexpr int kTakeDownMs = 100;

// Lets what the window system says of a kept window that has just been hidden
// (that it is no longer shown, where it was, that the pointer and the focus
// left it) reach Qt now: arriving after the next open, it would undo what that
// open writes. Input and timers wait for the event loop.
void wait_until_taken_down(QWindow* handle) {
  const QDeadlineTimer deadline(kTakeDownMs);
  while (handle->isExposed() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
  }
}

}  // namespace

void FormInstance::park() {
  window_in_sync();
  give_back_table();
  if (window_ == nullptr) return;
  if (let_go_of_pointer(*window_, window_->had_pointer())) window_->ignore_late_leave();
  window_->detach();
  window_->hide();
  if (QWindow* handle = window_->windowHandle()) wait_until_taken_down(handle);
  building_ = true;
  const Layout& layout = *layout_;
  owed_.assign(objects_.size(), 0);
  examined_.assign(objects_.size(), ~std::uint64_t{0});
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    ControlBase& control = *objects_[i].control;
    // As built: update_focus_chain takes those outside the window out again.
    if (QWidget* w = control.widget(); w != nullptr && i < focus_policies_.size()) {
      if (i > 0 && w->focusPolicy() != focus_policies_[i]) w->setFocusPolicy(focus_policies_[i]);
    }
    // A control whose fields are as the build left them holds what a build
    // gives each row, but those it owed then. The window's place follows the
    // screen as well as its rows: it is compared whole.
    if (i > 0 && !control.fields_changed() && i < owed_at_build_.size()) {
      examined_[i] = owed_at_build_[i] | control.changed_rows();
    }
    owed_[i] = control.reset(*objects_[i].kind, layout.objects[i].given_slots, examined_[i]);
    // What changes while the form is set aside is compared at the build too.
    if (i > 0) control.as_built();
  }
  focus_policies_.clear();
  // The scale stays, with the window's font that goes with it: build() finds
  // the next one and changes the font only for another.
}

void FormInstance::reopen(FormSource source) {
  source_ = std::move(source);
  ended_ = false;
  result_ = 0;
  shown_ = false;
  dispatching_ = 0;
  ended_hook_ = nullptr;
  activation_ = Activation();
  take_table();
  window_->attach(this, this);
}

// A kept control, just reset, takes its layout again: a row that holds the
// layout's value already, and shows it, is as a new build left it. Most of a
// kept form's rows are, open after open; only those its program changed are
// written. A window made just now was never reset and takes every row.
void FormInstance::write_layout_again(std::size_t id) {
  const Layout& layout = *layout_;
  ControlBase& control = *objects_[id].control;
  const PropertyTable& rows = objects_[id].kind->properties;
  std::uint64_t examined = id < examined_.size() ? examined_[id] : ~std::uint64_t{0};
  const std::uint64_t set_aside =
      control.fields_changed() ? ~std::uint64_t{0} : control.changed_rows();
  examined |= set_aside;
  // A row written while the form was set aside (a tool may write any) is
  // put back as the reset put it; those of the layout follow.
  if (id > 0 && set_aside != 0) {
    const std::uint64_t given = layout.objects[id].given_slots;
    for (std::uint64_t rest = set_aside & ~given; rest != 0; rest &= rest - 1) {
      const auto slot = static_cast<std::size_t>(std::countr_zero(rest));
      if (slot >= rows.size()) break;
      const PropertyDef& def = rows[slot];
      if (def.row != nullptr && !def.row->holds(control, def.initial)) {
        def.row->write(control, def.initial);
      }
    }
  }
  // Most kept controls hold every row their layout gives, as built.
  if ((layout.objects[id].given_slots & (examined | ~control.shown_fields())) == 0) return;
  for (const LayoutProperty& p : layout.objects[id].properties) {
    const int slot = p.slot;
    if (control.shows_field(slot)) {
      if ((examined >> slot & 1u) == 0 || layout.holds(control, rows[slot], p)) continue;
      if (control.kind_defers(slot)) {
        owed_[id] |= std::uint64_t{1} << slot;
        continue;
      }
    }
    layout.write(control, p);
  }
}

// A row owed at this open gets what a new build gave it: the layout's value,
// or the default of its row.
void FormInstance::settle(std::size_t id, int slot) {
  if (id >= owed_.size() || slot < 0 || (owed_[id] >> slot & 1u) == 0) return;
  owed_[id] &= ~(std::uint64_t{1} << slot);
  const Layout& layout = *layout_;
  ControlBase& control = *objects_[id].control;
  const ControlBase::RowWrite row(control, slot);
  for (const LayoutProperty& p : layout.objects[id].properties) {
    if (p.slot == slot) {
      layout.write(control, p);
      return;
    }
  }
  const PropertyDef& def = objects_[id].kind->properties[static_cast<std::size_t>(slot)];
  def.row->write(control, def.row->initial());
}

void FormInstance::settle_all() {
  for (std::size_t id = 0; id < owed_.size(); ++id) {
    for (std::uint64_t rest = owed_[id]; rest != 0; rest &= rest - 1) {
      settle(id, std::countr_zero(rest));
    }
  }
}

}  // namespace platform::detail
