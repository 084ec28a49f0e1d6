#pragma once

// The codes a form's program hears of a key, from Qt's key event.

#include <cstdint>

class QKeyEvent;

namespace platform::detail {

// The key code of KeyPress: the ASCII code (27 Esc, 13 Enter, 8 Backspace, the
// character of a printable key); 0 for keys that make no character.
std::int16_t key_code_of(const QKeyEvent* key);

// The key code of KeyDown: the key itself, whatever character it makes; 0
// for a key that has no code.
std::int16_t virtual_key_of(const QKeyEvent* key);

}  // namespace platform::detail
