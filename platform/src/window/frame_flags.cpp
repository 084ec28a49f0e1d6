/*
 * Maps a frame number and ownership to Qt window flags: the window type, plus any decoration
 * hints.
 */
#include "window/frame_flags.h"

namespace platform::detail {

Qt::WindowFlags frame_flags(int window_frame, bool owned) noexcept {
  const Qt::WindowFlags type = owned ? Qt::Dialog : Qt::Window;
  switch (window_frame) {
    case 0:
    case 4:
      return type | Qt::FramelessWindowHint;
    case 2:
      return type;
    default:  // 1: fixed single
      // CustomizeWindowHint turns off the default hints, so just those listed apply: no maximize
      // button.
      return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
  }
}

}  // namespace platform::detail
