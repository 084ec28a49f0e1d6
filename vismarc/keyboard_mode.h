#pragma once

// Keyboard mode is the caller's to ask for, with "S" in TECLADO-LINK: then
// keys move the selection and the focus follows it. Anything else (the item's
// "0" when no caller declared it) is the raw protocol, which takes no key but
// Esc in the calendar and none in the month picker. Header only: a caller
// includes it without linking anything of Vismarc.

#include "vismarc/formrt/shared.h"

namespace vismarc {

inline constexpr char kKeyboardOn = 'S';

inline bool keyboard_asked(const platform::SharedItem& teclado_link) {
  return teclado_link.bytes()[0] == kKeyboardOn;
}

}  // namespace vismarc
