#pragma once

// The runtime's one holder of state: the process's and the session's, and
// the count of loads that decides how long the session lives.
//
// A session still alive when the process exits (a program that never called
// runtime_unload, or kept its QApplication to the end) is deliberately not
// torn down: by then Qt's platform plugin and its own statics may be gone,
// and destroying a window would call into them. The system takes the memory
// back; the holder keeps pointing at the session, so a leak checker finds it
// reachable. Sessions end in order at the last unload, at
// runtime_release_hold(), or with the caller's application.

#include <type_traits>

#include "runtime/process.h"
#include "runtime/session.h"

namespace platform::detail {

class RuntimeState {
 public:
  RuntimeState() = default;
  ~RuntimeState() = default;  // leaves a live session as it is; see above
  RuntimeState(const RuntimeState&) = delete;
  RuntimeState& operator=(const RuntimeState&) = delete;

  // The session, begun when there is none.
  Session& session();
  Session* current_session() noexcept { return session_ != nullptr ? session_ : ending_; }
  // Ends the session: its forms first, while everything they reach is there,
  // then its members in order, the application it made last.
  void end_session();

  Process process;

 private:
  Session* session_ = nullptr;  // owned: made by session(), deleted by end_session()
  Session* ending_ = nullptr;   // while it goes, what it is asked for comes from it
};

RuntimeState& runtime_state();

// The counts that decide how long a session lives. Kept apart from the holder
// and trivially destructible, so that they are still there for a form library
// that counts its unload from its own destructor, when the process ends after
// the holder has gone.
struct LoadCounts {
  int loads = 0;          // runtime_load() calls not yet matched by runtime_unload()
  int library_loads = 0;  // form libraries loaded (runtime_load_by_library)
  bool held = false;      // one of the loads is the application's (runtime_hold)
  // The last load went while forms ran: the session ends once they have closed.
  bool end_when_idle = false;
};
static_assert(std::is_trivially_destructible_v<LoadCounts>);
LoadCounts& load_counts() noexcept;

inline Session& session() {
  return runtime_state().session();
}
inline Session* current_session() noexcept {
  return runtime_state().current_session();
}

}  // namespace platform::detail
