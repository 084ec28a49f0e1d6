/*
 * Asks Qt for the platform name once per session, then answers from the stored result.
 */
#include "base/platform_offscreen.h"

#include <QGuiApplication>

namespace platform::detail {

bool offscreen() {
  std::optional<bool>& known = session_platform_offscreen();
  if (!known) known = QGuiApplication::platformName() == QLatin1String("offscreen");
  return *known;
}

}  // namespace platform::detail
