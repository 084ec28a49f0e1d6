#pragma once

// What the dialog benchmarks, their probes and their peer programs share:
// knowing that a window's frame is on screen, and reading what the process
// holds in memory.
//
// A frame counts as painted when the pass of the event loop in which some
// widget received a paint event has returned: the backing store has then been
// composed and flushed. Under an X server the flush is only a request in the
// connection's queue, so one round trip more waits until the server has drawn
// it; offscreen there is no server and nothing to wait for. Later frames (a
// widget that schedules another update after its first paint) are not waited
// for.

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

// Returns once the X server has carried out every request sent so far; at
// once on a platform without a server.
inline void wait_for_display() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) {
    return;
  }
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Counts the paint events of every widget while installed on the application.
class PaintCounter : public QObject {
 public:
  PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintCounter() override {
    if (QCoreApplication* app = QCoreApplication::instance()) {
      app->removeEventFilter(this);
    }
  }
  PaintCounter(const PaintCounter&) = delete;
  PaintCounter& operator=(const PaintCounter&) = delete;

  long paints() const { return paints_; }
  // Frames that never came and were painted by hand (see settle).
  long missed() const { return missed_; }

  // Delivers events, waiting for them when none is pending, until a frame has
  // been painted since the count was `since` and the display has shown it. A
  // window the platform does not expose within a second is repainted by hand,
  // so that the frame is always part of what is measured, and counted as missed.
  void settle(QWidget* window, long since) {
    QDeadlineTimer deadline(kPatienceMs);
    while (paints_ == since && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (paints_ == since) {
        // Blocks until the platform has something; the timer bounds the wait.
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
      }
    }
    if (paints_ == since) {
      ++missed_;
      window->repaint();
    }
    wait_for_display();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints_;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static constexpr int kPatienceMs = 1000;
  long paints_ = 0;
  long missed_ = 0;
};

// The value of a "Name: <n> kB" line of a /proc file of this process, or 0.
inline long proc_kib(const char* file, const char* name) {
  std::FILE* in = std::fopen(file, "r");
  if (in == nullptr) {
    return 0;
  }
  char line[256];
  long kib = 0;
  const std::size_t length = std::strlen(name);
  while (std::fgets(line, sizeof line, in) != nullptr) {
    if (std::strncmp(line, name, length) == 0 && line[length] == ':') {
      kib = std::atol(line + length + 1);
      break;
    }
  }
  std::fclose(in);
  return kib;
}

// The peak resident size, shared libraries' pages included.
inline long peak_rss_kib() {
  return proc_kib("/proc/self/status", "VmHWM");
}

// What this process alone has written: heap, stacks, the relocated data of
// every library; pages shared with other processes count only once written.
inline long private_dirty_kib() {
  return proc_kib("/proc/self/smaps_rollup", "Private_Dirty");
}

// What the counting allocator (heap_count, preloaded) has seen, when it is there.
struct HeapStats {
  long long live_bytes = 0;
  long long peak_bytes = 0;
  long long allocations = 0;
};
inline bool heap_stats(HeapStats& out) {
  using Read = void (*)(long long*, long long*, long long*);
  auto read = reinterpret_cast<Read>(dlsym(RTLD_DEFAULT, "bench_heap_stats"));
  if (read == nullptr) {
    return false;
  }
  read(&out.live_bytes, &out.peak_bytes, &out.allocations);
  return true;
}

// With BENCH_SMAPS set to a path, copies /proc/self/smaps there, to see which
// mappings make up the sizes (bench/README.md).
inline void dump_smaps_if_asked() {
  const char* path = std::getenv("BENCH_SMAPS");
  if (path == nullptr || *path == '\0') {
    return;
  }
  std::FILE* in = std::fopen("/proc/self/smaps", "r");
  std::FILE* out = std::fopen(path, "w");
  if (in != nullptr && out != nullptr) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
      std::fwrite(buffer, 1, n, out);
    }
  }
  if (in != nullptr) {
    std::fclose(in);
  }
  if (out != nullptr) {
    std::fclose(out);
  }
}

}  // namespace bench
