// Counting the runtime's users, and the session and application that live
// while it has any.

#include "runtime_session.h"

#include <QApplication>
#include <vector>

#include "report.h"
#include "runtime_state.h"

namespace platform {

namespace detail {

bool ensure_application(const Where& where) {
  const UiProblem problem = user_interface_problem();
  if (problem.kind != UiProblem::none) {
    report("the user interface cannot start: " + problem.message, where);
    return false;
  }
  Session& s = session();
  if (QCoreApplication* app = QCoreApplication::instance()) {
    s.follow_application(app);
  } else {
    s.make_application();
  }
  return true;
}

int& library_loads() noexcept {
  static auto* loads = new int(0);
  return *loads;
}

void end_session_if_unused() {
  RuntimeState& state = runtime_state();
  const Session* s = state.current_session();
  if (s == nullptr || !s->open_forms.empty()) return;
  if (state.loads == 0 && state.end_when_idle) {
    state.end_when_idle = false;
    state.end_session();
  }
}

namespace {

// The last user has gone: end the forms still open, then the session, and
// with it the application the runtime made. A form still running ends when
// its loop returns, and the session then.
void end_session_now(RuntimeState& state) {
  // A copy: ending a form takes it off the list.
  Session* s = state.current_session();
  if (s == nullptr) return;
  std::vector<FormInstance*> forms(s->open_forms);
  for (FormInstance* f : forms) f->end();
  if (forms.empty()) {
    state.end_session();
  } else {
    state.end_when_idle = true;
  }
}

}  // namespace

}  // namespace detail

void runtime_load() {
  using namespace detail;
  if (ensure_application(Where::current())) {
    Session& s = session();
    if (!s.accessibility) s.accessibility.emplace();
  }
  ++runtime_state().loads;
}

void runtime_start(int& argc, char** argv) {
  if (QCoreApplication::instance() == nullptr) detail::session().make_application(argc, argv);
  runtime_load();
}

void runtime_unload() {
  using namespace detail;
  RuntimeState& state = runtime_state();
  if (state.loads == 0) return;
  if (--state.loads > 0) return;
  state.held = false;
  // A form library still loaded holds the runtime: its forms, the dialogs
  // kept for it and their application stay up.
  if (library_loads() > 0) return;
  end_session_now(state);
}

int runtime_load_count() noexcept {
  return detail::runtime_state().loads + detail::library_loads();
}

void runtime_load_by_library() noexcept {
  ++detail::library_loads();
}

void runtime_unload_by_library() noexcept {
  int& loads = detail::library_loads();
  if (loads > 0) --loads;
}

void runtime_hold() {
  detail::RuntimeState& state = detail::runtime_state();
  if (state.held) return;
  runtime_load();
  state.held = true;
}

// The application's own word that it is done: the session ends with its
// last user, also while a form library is loaded.
void runtime_release_hold() {
  using namespace detail;
  RuntimeState& state = runtime_state();
  if (!state.held) return;
  state.held = false;
  if (state.loads == 0 || --state.loads > 0) return;
  end_session_now(state);
}

bool runtime_held() noexcept {
  return detail::runtime_state().held;
}

}  // namespace platform
