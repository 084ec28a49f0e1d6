// RunForm and the main form: a form built from its program's layout, or the
// one kept from its last open, run to its end.

#include <QGuiApplication>
#include <QWindow>
#include <memory>
#include <string>

#include "form_instance.h"
#include "layout.h"
#include "library_loader.h"
#include "report.h"
#include "runtime_session.h"
#include "runtime_state.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"

namespace platform {

namespace {

const Resource* find_resource(const ResourceTable* table, std::string_view name) {
  if (table == nullptr) return nullptr;
  for (std::size_t i = 0; i < table->count; ++i) {
    // An entry without a name is skipped, since comparing with a null pointer would be undefined.
    if (table->items[i].name != nullptr && name == table->items[i].name) return &table->items[i];
  }
  return nullptr;
}

// The window of this process whose native id is `id`; nullptr for none.
QWindow* window_with_id(std::uintptr_t id) {
  if (id == 0) return nullptr;
  for (QWindow* w : QGuiApplication::allWindows()) {
    // The handle is tested first because winId() would create a native window for one that has
    // none.
    if (w->handle() != nullptr && static_cast<std::uintptr_t>(w->winId()) == id) return w;
  }
  return nullptr;
}

// A form that has closed is kept for the next open while the runtime has a
// user; else it goes.
void set_aside(std::unique_ptr<detail::FormInstance> form) {
  detail::RuntimeState& state = detail::runtime_state();
  // Returning here destroys the form, as the parameter owns it.
  if (!detail::test_hooks().form_reuse || platform::runtime_load_count() == 0) return;
  state.session().kept.keep(std::move(form));
}

// Returns 0 once the form has run, 3 when the program has no layout and 4 when its layout is
// refused; after a refusal `result` is left untouched.
int open_form(detail::FormSource source, bool modal, const Where& where, int* result = nullptr,
              QWindow* owner = nullptr) {
  using namespace detail;
  const Resource* resource = find_resource(source.resources, source.program);
  if (resource == nullptr) {
    report("RunForm: no layout for program \"" + source.program + "\"" +
               (source.module.empty() ? std::string() : " in library " + source.module),
           where);
    return 3;
  }
  LayoutResult layout = cached_layout(*resource);
  if (!layout.layout) {
    report("RunForm: form " + source.program + " refused: " + layout.error, where);
    return 4;
  }
  FormInstance* caller = form_in_charge();
  // The kept form is looked up by layout and source together, so this must come before `source` is
  // moved from below.
  std::unique_ptr<FormInstance> form = session().kept.take(layout.layout.get(), source);
  if (form != nullptr) {
    form->reopen(std::move(source));
  } else {
    form = std::make_unique<FormInstance>(std::move(source), layout.layout);
  }
  {
    CallScope call(where);
    form->build();
    if (caller != nullptr) caller->child_opened();
    form->run(modal, caller, owner);
  }
  // The result is read while the form is still owned here; set_aside() takes it and may destroy
  // it.
  if (result != nullptr) *result = form->result();
  set_aside(std::move(form));
  if (caller != nullptr) caller->child_closed();
  // This comes last: a runtime_unload() during the run finds the form open and only sets
  // end_when_idle, leaving the session to be ended here. While an outer form is still open nothing
  // happens, and that form's own return does it.
  end_session_if_unused();
  return 0;
}

}  // namespace

int run_form(std::string_view program, std::string_view library_file, Where where) {
  int result = 0;
  return run_form(program, library_file, result, {}, where);
}

// Returns 0 after a run, 1 for a library that did not load, 2 for an unknown program, 3 for
// missing resources or layout, 4 for a refused layout and 5 without a user interface. `result` is
// zeroed first, so it reads 0 after each of these failures.
int run_form(std::string_view program, std::string_view library_file, int& result,
             const RunOptions& options, Where where) {
  result = 0;
  if (!detail::ensure_application(where)) return 5;
  const detail::FormLibrary* library = detail::load_form_library(library_file, where);
  if (library == nullptr) return 1;
  ProgramEntry entry = detail::find_program(*library, program);
  if (entry == nullptr) {
    detail::report("RunForm: no program \"" + std::string(program) + "\" in library " +
                       std::string(library_file) + " (" + library->path + ")",
                   where);
    return 2;
  }
  if (library->resources == nullptr) {
    detail::report("RunForm: library " + std::string(library_file) + " has no form resources (" +
                       kResourcesSymbol + ")",
                   where);
    return 3;
  }
  // The owner id is resolved only here, after ensure_application(), because it is searched among
  // the application's windows.
  return open_form({std::string(program), entry, library->resources, library->stem}, true, where,
                   &result, window_with_id(options.owner_window));
}

// Opens the form non-modal, with no owner and its result dropped. The empty module name keeps "in
// library" out of the report, and the source carries the address of `resources`, not a copy.
int run_main_form(std::string_view program, ProgramEntry entry, const ResourceTable& resources,
                  Where where) {
  if (!detail::ensure_application(where)) return 5;
  if (entry == nullptr) {
    detail::report("run_main_form: no entry for program \"" + std::string(program) + "\"", where);
    return 2;
  }
  return open_form({std::string(program), entry, &resources, std::string()}, false, where);
}

}  // namespace platform
