#pragma once

// The keys a form hears: KeyDown and KeyPress for each key pressed anywhere
// in its window, before the focused control sees it. One key press travels
// from the focused control up to the window when a control ignores it; the
// form hears it once, at its first stop.

#include <cstdint>
#include <functional>

#include "vismarc/formrt/form.h"

class QEvent;
class QKeyEvent;

namespace platform::detail {

class FormKeys {
 public:
  // Raises an event of the form's window and returns its arguments as the
  // handler left them.
  using Raise = std::function<EventArgs(Event, const EventArgs&)>;

  // Raises KeyDown (for a key with a code) and then KeyPress (for one that
  // makes a character) for `key` at its first stop. True when a handler
  // swallowed the key by setting its code to 0: the control does not see it.
  bool pressed(const QKeyEvent* key, const Raise& raise);
  void released() noexcept { last_ = nullptr; }
  void reset() noexcept { *this = FormKeys(); }

 private:
  // Whether `key` is at its first stop. A modifier's press, made in the same
  // place and millisecond as the key that follows it, is told apart by its key.
  bool first_stop(const QKeyEvent* key);

  const QEvent* last_ = nullptr;  // a key press already heard while it propagates
  std::uint64_t time_ = 0;
  int qt_key_ = 0;
};

}  // namespace platform::detail
