// RunForm and the main form: a form built from its program's layout, or the
// one kept from its last open, run to its end.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>
#include <memory>
#include <optional>
#include <string>

#include "base/report.h"
#include "form/form_instance.h"
#include "layout/layout.h"
#include "layout/layout_tables.h"
#include "runtime/library_loader.h"
#include "runtime/runtime_session.h"
#include "runtime/runtime_state.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"

namespace platform {

namespace {

const Resource* find_resource(const ResourceTable* table, std::string_view name) {
  if (table == nullptr) return nullptr;
  for (std::size_t i = 0; i < table->count; ++i) {
    if (table->items[i].name != nullptr && name == table->items[i].name) return &table->items[i];
  }
  return nullptr;
}

// The window of this process whose native id is `id`; nullptr for none.
QWindow* window_with_id(std::uintptr_t id) {
  if (id == 0) return nullptr;
  for (QWindow* w : QGuiApplication::allWindows()) {
    if (w->handle() != nullptr && static_cast<std::uintptr_t>(w->winId()) == id) return w;
  }
  return nullptr;
}

// A form that has closed is kept for the next open while the runtime has a
// user; else it goes.
void set_aside(std::unique_ptr<detail::FormInstance> form) {
  detail::RuntimeState& state = detail::runtime_state();
  if (!detail::test_hooks().form_reuse || platform::runtime_load_count() == 0) return;
  state.session().kept.keep(std::move(form));
}

// What an exported call does with a failure: reports it where the call came
// from and returns its code.
int failed(const detail::Failure& failure, const Where& where) {
  detail::report(failure.why, where);
  return failure.code;
}

// The form for `source`: the one kept for its program, or a new one; or why
// there is none, with the code run_form returns for it.
detail::Result<std::unique_ptr<detail::FormInstance>> make_form(detail::FormSource source) {
  using namespace detail;
  // A name with the mark names a layout's tables, never a program.
  const Resource* resource = source.program.starts_with(detail::kTablesMark)
                                 ? nullptr
                                 : find_resource(source.resources, source.program);
  if (resource == nullptr) {
    return Failure{"RunForm: no layout for program \"" + source.program + "\"" +
                       (source.module.empty() ? std::string() : " in library " + source.module),
                   3};
  }
  const LayoutResult layout =
      cached_layout(*resource, find_resource(source.resources, kTablesMark + source.program));
  if (!layout) return Failure{"RunForm: form " + source.program + " refused: " + layout.why(), 4};
  std::unique_ptr<FormInstance> form = session().kept.take(layout->get(), source);
  if (form != nullptr) {
    form->reopen(std::move(source));
  } else {
    form = std::make_unique<FormInstance>(std::move(source), *layout);
  }
  return form;
}

int open_form(detail::FormSource source, bool modal, const Where& where, int* result = nullptr,
              QWindow* owner = nullptr) {
  using namespace detail;
  FormInstance* caller = form_in_charge();
  Result<std::unique_ptr<FormInstance>> made = make_form(std::move(source));
  if (!made) return failed(made.failure(), where);
  std::unique_ptr<FormInstance> form = std::move(*made);
  {
    CallScope call(where);
    form->build();
    if (caller != nullptr) caller->child_opened();
    form->run(modal, caller, owner);
  }
  if (result != nullptr) *result = form->result();
  set_aside(std::move(form));
  if (caller != nullptr) caller->child_closed();
  end_session_if_unused();
  return 0;
}

// Hides the window of the started form `id`, which has ended, sets the form
// aside and tells its caller. Once for each form: whoever comes first, the
// event loop or end_started_form(). Nothing once its session has gone, which
// told it then.
void finish_started(std::uint64_t id) {
  using namespace detail;
  Session* s = runtime_state().current_session();
  if (s == nullptr) return;
  std::optional<StartedForm> done = s->started.take(id);
  if (!done) return;
  done->form->end();
  const int result = done->form->result();
  set_aside(std::move(done->form));
  if (done->on_end) done->on_end(result);
  end_session_if_unused();
}

int start(detail::FormSource source, const Where& where, QWindow* owner, FormEnded on_end,
          std::uint64_t& id) {
  using namespace detail;
  Result<std::unique_ptr<FormInstance>> made = make_form(std::move(source));
  if (!made) return failed(made.failure(), where);
  FormInstance* form = made->get();
  id = session().started.add(std::move(*made), std::move(on_end));
  // Told from the event loop: the form ends inside one of its handlers, or in
  // a close event, which must return before its window goes.
  form->when_ended([id] {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [id] { finish_started(id); }, Qt::QueuedConnection);
  });
  CallScope call(where);
  form->build();
  if (!form->open(true, form_in_charge(), owner)) form->end();
  return 0;
}

// The program `program` of `library_file`, found as RunForm finds it, or why
// not with the code run_form() returns for it.
detail::Result<detail::FormSource> find_source(std::string_view program,
                                               std::string_view library_file) {
  using detail::Failure;
  if (detail::Status started = detail::ensure_application(); !started) {
    return std::move(started).failure();
  }
  detail::Result<const detail::FormLibrary*> loaded = detail::load_form_library(library_file);
  if (!loaded) return std::move(loaded).failure();
  const detail::FormLibrary& library = **loaded;
  ProgramEntry entry = detail::find_program(library, program);
  if (entry == nullptr) {
    return Failure{"RunForm: no program \"" + std::string(program) + "\" in library " +
                       std::string(library_file) + " (" + library.path + ")",
                   2};
  }
  if (library.resources == nullptr) {
    return Failure{"RunForm: library " + std::string(library_file) + " has no form resources (" +
                       kResourcesSymbol + ")",
                   3};
  }
  return detail::FormSource{std::string(program), entry, library.resources, library.stem};
}

}  // namespace

int run_form(std::string_view program, std::string_view library_file, Where where) {
  int result = 0;
  return run_form(program, library_file, result, {}, where);
}

int run_form(std::string_view program, std::string_view library_file, int& result,
             const RunOptions& options, Where where) {
  result = 0;
  detail::Result<detail::FormSource> source = find_source(program, library_file);
  if (!source) return failed(source.failure(), where);
  return open_form(std::move(*source), true, where, &result, window_with_id(options.owner_window));
}

int start_form(std::string_view program, std::string_view library_file, const RunOptions& options,
               FormEnded on_end, std::uint64_t& id, Where where) {
  id = 0;
  detail::Result<detail::FormSource> source = find_source(program, library_file);
  if (!source) return failed(source.failure(), where);
  return start(std::move(*source), where, window_with_id(options.owner_window), std::move(on_end),
               id);
}

void end_started_form(std::uint64_t id) {
  finish_started(id);
}

int run_main_form(std::string_view program, ProgramEntry entry, const ResourceTable& resources,
                  Where where) {
  if (const detail::Status started = detail::ensure_application(); !started) {
    return failed(started.failure(), where);
  }
  if (entry == nullptr) {
    detail::report("run_main_form: no entry for program \"" + std::string(program) + "\"", where);
    return 2;
  }
  return open_form({std::string(program), entry, &resources, std::string()}, false, where);
}

}  // namespace platform
