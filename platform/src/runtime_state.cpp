#include "runtime_state.h"

namespace platform::detail {

RuntimeState& runtime_state() {
  // With load_counts(), the runtime's only mutable static: everything else is
  // a member of what it holds, and goes in their order at the end of the
  // process.
  static RuntimeState state;
  return state;
}

LoadCounts& load_counts() noexcept {
  static LoadCounts counts;
  return counts;
}

Session& RuntimeState::session() {
  if (session_ == nullptr) {
    if (ending_ != nullptr) return *ending_;
    session_ = new Session;
  }
  return *session_;
}

void RuntimeState::end_session() {
  if (session_ == nullptr) return;
  ending_ = session_;
  session_ = nullptr;
  delete ending_;
  ending_ = nullptr;
}

}  // namespace platform::detail
