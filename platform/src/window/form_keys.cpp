/*
 * Turns a key press into KeyDown and then KeyPress, once per press, and reports whether a handler
 * swallowed it.
 */
#include "window/form_keys.h"

#include <QKeyEvent>

#include "controls/control_base.h"
#include "window/key_codes.h"

namespace platform::detail {

bool FormKeys::pressed(const QKeyEvent* key, const Raise& raise) {
  const std::int16_t down = virtual_key_of(key);
  const std::int16_t code = key_code_of(key);
  if ((down == 0 && code == 0) || !first_stop(key)) return false;
  EventArgs args;
  args.shift = shift_code(key->modifiers());
  if (down != 0) {
    args.key_code = down;
    // A swallowed KeyDown also suppresses the KeyPress.
    if (raise(Event::KeyDown, args).key_code == 0) return true;
  }
  if (code == 0) return false;
  args.key_code = code;
  return raise(Event::KeyPress, args).key_code == 0;
}

bool FormKeys::first_stop(const QKeyEvent* key) {
  // The address alone would not do, as a later event can reuse it.
  if (key == last_ && key->timestamp() == time_ && key->key() == qt_key_) return false;
  last_ = key;
  time_ = key->timestamp();
  qt_key_ = key->key();
  return true;
}

}  // namespace platform::detail
