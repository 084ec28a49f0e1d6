#pragma once

// What the two dialogs of this library share: how they open (frame, position,
// size, pointer) and the looks of their selectable boxes.

#include <cstdint>

#include "vismarc/formrt/form.h"
#include "vismarc/formrt/shared.h"
#include "vismarc/keyboard_mode.h"

namespace vismarc {

inline constexpr platform::Colour kRestingFace = 0xFFFFFF;
inline constexpr platform::Colour kHoverFace = 0xE5D7CA;
inline constexpr platform::Colour kSelectedFace = 0xB06D00;
inline constexpr platform::Colour kSelectedCaption = 0xFFFFFF;
inline constexpr platform::Colour kNormalCaption = 0x000000;

// The dialogs' frame: no title bar; they move by their background.
inline constexpr std::int64_t kDialogFrame = 4;
// MousePointer 99 is the library's pointing hand, named by PointerName.
inline constexpr std::int64_t kOwnPointer = 99;
inline constexpr const char* kOwnPointerName = "Cursor1";

struct Placement {
  platform::SharedInt32& left;
  platform::SharedInt32& top;
  platform::SharedInt32& width;
  platform::SharedInt32& height;
};

// Gives the form the dialogs' frame, then the caller's position and size. A
// zero item takes its default (400, 400, 302 by 345), which is written back so
// that the caller reads what was used.
inline void place_dialog(const platform::Form& form, const Placement& p) {
  const auto or_default = [](platform::SharedInt32& item, std::int32_t fallback) {
    if (item.get() == 0) item.set(fallback);
    return item.get();
  };
  form.set(platform::form::window_frame, kDialogFrame);
  form.set(platform::form::left, or_default(p.left, 400));
  form.set(platform::form::top, or_default(p.top, 400));
  form.set(platform::form::width, or_default(p.width, 302));
  form.set(platform::form::height, or_default(p.height, 345));
}

// The dialog's own pointer, the library's cursor resource.
inline void show_own_pointer(const platform::Form& form) {
  form.set(platform::form::pointer_name, kOwnPointerName);
  form.set(platform::form::mouse_pointer, kOwnPointer);
}

// The two looks of a selectable box at rest: selected (white on blue) or not
// (black on white). Hover changes only the face, so these set both colours.
// A screen reader hears the selected look as the selected state.
inline void paint_selected(const platform::Control& box) {
  box.set(platform::box::frontcolor, kSelectedFace);
  box.set(platform::box::forecolor, kSelectedCaption);
  box.set(platform::box::accessible_selected, true);
}
inline void paint_normal(const platform::Control& box) {
  box.set(platform::box::frontcolor, kRestingFace);
  box.set(platform::box::forecolor, kNormalCaption);
  box.set(platform::box::accessible_selected, false);
}

}  // namespace vismarc
