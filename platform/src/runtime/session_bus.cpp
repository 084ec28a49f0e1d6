#include "runtime/session_bus.h"

#include <QGuiApplication>

#if defined(FORMRT_HAS_QTDBUS)
#include <QDBusConnection>
#endif

namespace platform::detail {

void SessionBus::begin() {
#if defined(FORMRT_HAS_QTDBUS)
  if (thread_.joinable()) return;
  // Platforms without a desktop (offscreen, minimal, vnc, the frame buffers)
  // make no bridge: nothing would use the connection.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return;
  // The connection is Qt's process-wide one, made on Qt's own D-Bus thread:
  // whoever asks for it next gets it, made, or still being made and then
  // waited for.
  thread_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
#endif
}

void SessionBus::await() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform::detail
