// Counting the runtime's users, and the session and application that live
// while it has any.

#include "runtime/runtime_session.h"

#include <QApplication>
#include <vector>

#include "base/report.h"
#include "runtime/runtime_probe.h"
#include "runtime/runtime_state.h"

namespace platform {

namespace detail {

namespace {

// The caller's application went before the session: the session goes with it,
// and with it the load the application held.
void application_gone() {
  RuntimeState& state = runtime_state();
  if (Session* s = state.current_session()) s->application_gone();
  LoadCounts& counts = load_counts();
  if (counts.held) {
    counts.held = false;
    --counts.loads;
  }
  state.end_session();
}

}  // namespace

Status ensure_application() {
  constexpr int kCannotStart = 5;  // RunForm's code
  const UiProblem problem = user_interface_problem();
  if (problem.kind != UiProblem::none) {
    return Failure{"the user interface cannot start: " + problem.message, kCannotStart};
  }
  Session& s = session();
  if (QCoreApplication* app = QCoreApplication::instance()) {
    s.follow_application(app, application_gone);
    return kDone;
  }
  // Its connections close once Qt has its own.
  DisplayProbe probe;
  if (const std::string why = application_start_problem(&probe); !why.empty()) {
    return Failure{"the user interface cannot start: " + why, kCannotStart};
  }
  s.make_application();
  return kDone;
}

void end_session_if_unused() {
  RuntimeState& state = runtime_state();
  LoadCounts& counts = load_counts();
  const Session* s = state.current_session();
  if (s == nullptr || !s->open_forms.empty()) return;
  if (counts.loads == 0 && counts.end_when_idle) {
    counts.end_when_idle = false;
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
    load_counts().end_when_idle = true;
  }
}

}  // namespace

}  // namespace detail

void runtime_load() {
  using namespace detail;
  if (const Status started = ensure_application(); started) {
    Session& s = session();
    if (!s.accessibility) s.accessibility.emplace();
  } else {
    report(started.why(), Where::current());
  }
  ++load_counts().loads;
}

void runtime_start(int& argc, char** argv) {
  if (QCoreApplication::instance() == nullptr) detail::session().make_application(argc, argv);
  runtime_load();
}

void runtime_unload() {
  using namespace detail;
  LoadCounts& counts = load_counts();
  if (counts.loads == 0) return;
  if (--counts.loads > 0) return;
  counts.held = false;
  // A form library still loaded holds the runtime: its forms, the dialogs
  // kept for it and their application stay up.
  if (counts.library_loads > 0) return;
  end_session_now(runtime_state());
}

int runtime_load_count() noexcept {
  return detail::load_counts().loads + detail::load_counts().library_loads;
}

void runtime_load_by_library() noexcept {
  ++detail::load_counts().library_loads;
}

void runtime_unload_by_library() noexcept {
  int& loads = detail::load_counts().library_loads;
  if (loads > 0) --loads;
}

void runtime_hold() {
  detail::LoadCounts& counts = detail::load_counts();
  if (counts.held) return;
  runtime_load();
  counts.held = true;
}

// The application's own word that it is done: the session ends with its
// last user, also while a form library is loaded.
void runtime_release_hold() {
  using namespace detail;
  LoadCounts& counts = load_counts();
  if (!counts.held) return;
  counts.held = false;
  if (counts.loads == 0 || --counts.loads > 0) return;
  end_session_now(runtime_state());
}

bool runtime_held() noexcept {
  return detail::load_counts().held;
}

}  // namespace platform
