#pragma once

// What a step inside the runtime gives back when it may fail: its value, or
// why there is none. One type for every such step, so that a caller never
// guesses whether to look at a flag, an out-parameter, a code or a thrown
// exception; the runtime's exported calls turn a failure into what they
// promise (a report and a neutral value, a return code) in one place each.
//
//   Result<int> r = read_count(text);
//   if (!r) return Failure{"bad count: " + r.why()};
//   use(*r);

#include <string>
#include <utility>
#include <variant>

namespace platform::detail {

// Why a step failed, and the number an exported call returns for it where it
// returns one (RunForm's codes; 0 where none is due).
struct Failure {
  std::string why;
  int code = 0;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : held_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: a success
  Result(Failure failure)  // NOLINT: likewise a failure
      : held_(std::in_place_index<1>, std::move(failure)) {}

  explicit operator bool() const noexcept { return held_.index() == 0; }
  bool ok() const noexcept { return held_.index() == 0; }

  // The value; only after a success.
  T& operator*() & noexcept { return *std::get_if<0>(&held_); }
  const T& operator*() const& noexcept { return *std::get_if<0>(&held_); }
  T&& operator*() && noexcept { return std::move(*std::get_if<0>(&held_)); }
  T* operator->() noexcept { return std::get_if<0>(&held_); }
  const T* operator->() const noexcept { return std::get_if<0>(&held_); }
  T value_or(T other) const& { return ok() ? **this : std::move(other); }

  // Why not; only after a failure.
  const std::string& why() const noexcept { return std::get_if<1>(&held_)->why; }
  int code() const noexcept { return std::get_if<1>(&held_)->code; }
  const Failure& failure() const& noexcept { return *std::get_if<1>(&held_); }
  Failure&& failure() && noexcept { return std::move(*std::get_if<1>(&held_)); }

 private:
  // Only the one that is there is made: a success never builds a message.
  std::variant<T, Failure> held_;
};

// A step that gives nothing back but may fail.
struct Done {};
using Status = Result<Done>;
inline constexpr Done kDone{};

}  // namespace platform::detail
