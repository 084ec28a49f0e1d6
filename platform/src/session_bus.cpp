#include "session_bus.h"

#include <QGuiApplication>
#include <thread>

#if defined(FORMRT_HAS_QTDBUS)
#include <QDBusConnection>
#endif

namespace platform::detail {

namespace {

// Made once and never destroyed: a thread still joinable when statics are
// destroyed would end the process.
std::thread& bus_thread() {
  static auto* t = new std::thread;
  return *t;
}

}  // namespace

void begin_session_bus() {
#if defined(FORMRT_HAS_QTDBUS)
  if (bus_thread().joinable()) return;
  // Platforms without a desktop (offscreen, minimal, vnc, the frame buffers)
  // make no bridge: nothing would use the connection.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland"))) return;
  // The connection is Qt's process-wide one, made on Qt's own D-Bus thread:
  // whoever asks for it next gets it, made, or still being made and then
  // waited for.
  bus_thread() = std::thread([] { (void)QDBusConnection::sessionBus(); });
#endif
}

void await_session_bus() {
  if (bus_thread().joinable()) bus_thread().join();
}

}  // namespace platform::detail
