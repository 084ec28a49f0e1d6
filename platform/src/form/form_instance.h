#pragma once

// One open form: its window, the controls built from its layout (object 0 the
// form), its program's entry, and the one dispatch path of its events.

#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/control_context.h"
#include "form/activation.h"
#include "form/held_visibility.h"
#include "layout/layout.h"
#include "vismarc/formrt/runtime.h"
#include "window/window_context.h"

class QEventLoop;
class QWidget;
class QWindow;

namespace platform::detail {

class ControlBase;
class FormWindow;
class FormInstance;

}  // namespace platform::detail

// What a program holds of its form. Shells live as long as the runtime's
// library (a program may keep a handle after its form closed): a closed form's
// shell points to no form until another form takes it.
struct platform::ObjectTable {
  platform::detail::FormInstance* form = nullptr;
  std::uint64_t serial = 0;
};

namespace platform::detail {

struct FormSource {
  std::string program;
  ProgramEntry entry = nullptr;
  const ResourceTable* resources = nullptr;
  std::string module;  // library stem ("Vismarc"), or "" for the executable
};

class FormInstance final : public ControlContext, public WindowContext {
 public:
  FormInstance(FormSource source, std::shared_ptr<const Layout> layout);
  ~FormInstance();
  FormInstance(const FormInstance&) = delete;
  FormInstance& operator=(const FormInstance&) = delete;

  // Builds the window and the controls from the layout; no events yet. A form
  // opened again (reopen) writes its layout onto the controls it kept.
  void build();
  // Sets an ended form aside for the next open of its program: off the list
  // of open forms, its table given back (handles to it are refused), its
  // window hidden, and its controls back at their defaults and quiet. What is
  // left to do on the next open is what build() does with the layout.
  void park();
  // Opens a parked form again for `source`, a program of the same layout,
  // with a new table and serial; build() follows.
  void reopen(FormSource source);
  // Raises FormOpen, shows the window (application-modal when `modal`, above
  // the window of `caller` when there is one) and runs its loop until end().
  // `owner`, when given and there is no caller, is the window kept below it.
  void run(bool modal, const FormInstance* caller, QWindow* owner = nullptr);
  // As run(), without the loop: false when the form ended in its FormOpen.
  bool open(bool modal, const FormInstance* caller, QWindow* owner = nullptr);
  // Called once, when the form ends (for a form without a loop of its own).
  void when_ended(std::function<void()> hook) { ended_hook_ = std::move(hook); }

  // nullptr while the form is parked.
  ObjectTable* table() const noexcept { return table_; }
  const Layout& layout() const noexcept { return *layout_; }
  const std::string& program() const noexcept { return source_.program; }
  const std::string& module_name() const noexcept override { return source_.module; }
  const ResourceTable* resources() const noexcept override { return source_.resources; }
  FormWindow* window() const noexcept { return window_; }
  const std::vector<FormObject>& objects() const noexcept override { return objects_; }
  QWidget* window_widget() const noexcept override;
  bool marks_focus() const override;

  // Calls the program's entry for one event (nothing while building or after
  // the form ended); copies changed arguments back into `args`.
  void dispatch(std::int32_t id, Event event, EventArgs& args) override;

  // Whether the form's program answers `event` of object `id` (asked of its
  // entry; a program that cannot say answers nothing).
  bool handles(std::int32_t id, Event event) const override;
  // Leaves the controls that lie wholly outside the window out of the focus
  // chain (Tab does not wander there; a program's SetFocus still reaches them).
  void update_focus_chain() override;

  // Whether `control`'s Visible, just written, is held back (held_visibility.h).
  bool hold_visible(ControlBase& control) override;
  // Brings what the window shows up to date with what the handlers wrote
  // (the scale and the held-back Visible writes), before anything that acts on
  // the window.
  void window_in_sync() override;

  // Ends the form; the first end() wins, with its result (Form::end_form(result)).
  void end(int result = 0) override;
  bool ended() const noexcept override { return ended_; }
  int result() const noexcept { return result_; }
  bool shown() const noexcept override { return shown_; }

  qreal scale() const noexcept override { return scale_; }
  // Where the scaled content starts in the window: the designed area centred
  // in what the smaller scale leaves over; at the left edge when the window is
  // wider than designed, so that what lies beyond the designed width shows as
  // far as it fits; (0, 0) when the form is not scaled.
  QPoint content_origin() const noexcept override { return origin_; }
  // Recomputes the scale from the form's Width and Height against its designed
  // size; inside a handler, once it returns: a program that sets Width and then
  // Height scales its form once, and loads no fonts for a size nobody sees.
  void update_scale() override;

  void window_activated() override;
  void window_deactivated() override;
  // A modal form run from one of this form's handlers opens / has closed.
  void child_opened();
  void child_closed();

  // A kept form's rows that may wait for its program (ControlBase::kind_defers)
  // and no longer hold what a new build gives them are owed that value until
  // FormOpen has run: a row the program writes there takes the program's
  // value in one write, a row it reads is settled first, and the rest are
  // settled when FormOpen returns (or a modal form opens from it).
  void forgive(std::size_t id, int slot) noexcept {
    if (id < owed_.size() && slot >= 0) owed_[id] &= ~(std::uint64_t{1} << slot);
  }
  void settle(std::size_t id, int slot);

 private:
  void take_table();
  void settle_all();
  void make_control(std::size_t id);
  void write_layout_again(std::size_t id);
  void give_back_table();
  void scale_now();

  FormSource source_;
  std::shared_ptr<const Layout> layout_;
  ObjectTable* table_ = nullptr;
  FormWindow* window_ = nullptr;
  std::vector<FormObject> objects_;
  std::vector<Qt::FocusPolicy> focus_policies_;  // as each control was built
  std::vector<std::uint64_t> owed_;              // per object, a bit per slot
  // Per object, the rows owed when the last build ended: they held their last
  // open's values then, not the build's.
  std::vector<std::uint64_t> owed_at_build_;
  // Per object, the rows the last park found that may differ from what a
  // build gives them; build() compares only those with the layout.
  std::vector<std::uint64_t> examined_;
  QEventLoop* loop_ = nullptr;
  std::function<void()> ended_hook_;
  qreal scale_ = 1.0;
  QPoint origin_;
  bool building_ = true;
  bool ended_ = false;
  int result_ = 0;
  bool shown_ = false;
  int dispatching_ = 0;         // handlers of this form on the stack
  bool scale_pending_ = false;  // Width or Height written by a handler still running
  Activation activation_;
  HeldVisibility held_visible_;
};

// All forms open now (innermost last).
const std::vector<FormInstance*>& open_forms();
std::vector<FormInstance*>& open_form_list();

// Every shell made so far, and those of closed forms that the next form takes.
// A program may keep a handle after its form closed, even after the session,
// so the shells are the process's: a deque never moves them, and they are
// freed at the end of the process, leaving nothing for a leak checker.
struct TableStore {
  std::deque<ObjectTable> shells;
  std::vector<ObjectTable*> unused;
  std::uint64_t serial = 0;  // the last form's
};
TableStore& table_store();

}  // namespace platform::detail
