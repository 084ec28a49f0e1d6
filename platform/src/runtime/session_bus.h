#pragma once

// Qt's accessibility bridge connects to the session bus the first time a
// window tells assistive technology anything, and stops the main thread
// until it is connected: a round trip on a desktop, a whole helper process
// (the bus's autolaunch, about 25 ms) where no session bus was started.
// Begun on a thread of its own as the application starts, that wait passes
// while the first form is read and built; the bridge then finds the
// connection made, or waits only for what is left of it.

#include <thread>

namespace platform::detail {

class SessionBus {
 public:
  SessionBus() = default;
  // Waits for the connection: the session ends before its application.
  ~SessionBus() { await(); }
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  // Once the application is made; only on platforms that speak to assistive
  // technology over the bus. Returns at once.
  void begin();
  // Returns at once when nothing was begun.
  void await();

 private:
  std::thread thread_;
};

}  // namespace platform::detail
