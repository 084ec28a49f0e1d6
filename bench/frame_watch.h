#pragma once

// What the dialog benchmarks and their child processes share: knowing that a
// window's frame has been painted, and reading the peak resident size.
//
// A frame counts as painted when the pass of the event loop in which some
// widget received a paint event has returned: the backing store has then been
// composed and flushed, as a person would see it. Later frames (a widget that
// schedules another update after its first paint) are not waited for.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace bench {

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

  // Delivers what is pending until a frame has been painted since the count
  // was `since`; a window the platform never exposes is repainted by hand so
  // that the frame is always part of what is measured.
  void settle(QWidget* window, long since) {
    for (int spins = 0; paints_ == since && spins < 64; ++spins) {
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (paints_ == since) {
      window->repaint();
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints_;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  long paints_ = 0;
};

// VmHWM of this process in KiB (0 when /proc cannot tell).
inline long peak_rss_kib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return 0;
  }
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) {
      break;
    }
  }
  std::fclose(status);
  return kib;
}

// With BENCH_SMAPS set to a path, copies /proc/self/smaps there, to see which
// mappings make up the resident size (bench/README.md).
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
