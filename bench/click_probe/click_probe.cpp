// Preloaded (LD_PRELOAD) into Tornel and into its peer program alike, it plays
// the user of the cold-open and memory comparisons: once the first window's
// first frame is on screen it clicks the control named by BENCH_CLICK through
// that window's mouse path, 16 pixels in from its right edge (where the date
// bars of both programs have their icon), and when the window that click opened
// has its first frame on screen it prints one line and ends the process:
//
//   main_frame_ns=<n> dialog_frame_ns=<n> private_dirty_kib=<n> hwm_kib=<n>
//   heap_live=<n> heap_peak=<n> heap_allocations=<n> dialog=<its window's name>
//
// the two moments on the steady clock (CLOCK_MONOTONIC, the parent's too), the
// memory at the second one, and the counting allocator's figures when it is
// preloaded as well (bench/heap_count). With BENCH_MAIN_FORM_ONLY set it reports
// at the first frame and clicks nothing. Nothing else of the program changes,
// and it uses nothing of the runtime: the same code drives both programs.

#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame_watch.h"

namespace {

// A program that never shows its dialog is killed; BENCH_WATCHDOG_SECONDS
// gives a run under an instruction counter, many times slower, more time.
constexpr unsigned kWatchdogSeconds = 20;

unsigned watchdog_seconds() {
  const char* given = std::getenv("BENCH_WATCHDOG_SECONDS");
  const int seconds = given != nullptr ? std::atoi(given) : 0;
  return seconds > 0 ? static_cast<unsigned>(seconds) : kWatchdogSeconds;
}

long long now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

[[noreturn]] void give_up(const char* why) {
  std::fprintf(stderr, "click_probe: %s\n", why);
  std::fflush(stderr);
  _exit(3);
}

class Probe : public QObject {
 public:
  Probe() { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || waiting_) {
      return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
      return false;
    }
    QWidget* window = widget->window();
    if (main_ == nullptr) {
      main_ = window;
      after_pass([this] { main_shown(); });
    } else if (window != main_ && clicked_) {
      dialog_ = window->objectName().isEmpty()
                    ? QString::fromLatin1(window->metaObject()->className())
                    : window->objectName();
      after_pass([] { dialog_shown(); });
    }
    return false;
  }

 private:
  // Runs `f` once the pass of the event loop that is painting has returned,
  // that is, once the frame has been flushed.
  template <class F>
  void after_pass(F f) {
    waiting_ = true;
    QTimer::singleShot(0, this, [this, f] {
      bench::wait_for_display();
      waiting_ = false;
      f();
    });
  }

  void main_shown() {
    main_frame_ns_ = now_ns();
    if (std::getenv("BENCH_MAIN_FORM_ONLY") != nullptr) {
      report(-1);
    }
    const char* name = std::getenv("BENCH_CLICK");
    if (name == nullptr) {
      give_up("BENCH_CLICK names no control");
    }
    QObject* target = main_->findChild<QObject*>(QString::fromUtf8(name));
    if (target == nullptr) {
      give_up("the first window has no such control");
    }
    // A widget of its own, or a control drawn by another widget, which says
    // where it lies in the window.
    QRect rect;
    if (auto* w = qobject_cast<QWidget*>(target)) {
      rect = QRect(w->mapTo(main_, QPoint(0, 0)), w->size());
    } else {
      rect = target->property("geometry").toRect();
    }
    if (rect.isEmpty()) {
      give_up("the control has no place in its window");
    }
    clicked_ = true;
    // Returns only when the dialog has closed, that is, never: dialog_shown ends the process.
    QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, {},
                      QPoint(rect.right() - 16, rect.center().y()));
    give_up("the click opened no window");
  }

  static void dialog_shown() { report(now_ns()); }

  static void report(long long dialog_frame_ns) {
    bench::HeapStats heap;
    const bool counted = bench::heap_stats(heap);
    std::printf("main_frame_ns=%lld dialog_frame_ns=%lld private_dirty_kib=%ld hwm_kib=%ld",
                probe()->main_frame_ns_, dialog_frame_ns, bench::private_dirty_kib(),
                bench::peak_rss_kib());
    if (counted) {
      std::printf(" heap_live=%lld heap_peak=%lld heap_allocations=%lld", heap.live_bytes,
                  heap.peak_bytes, heap.allocations);
    }
    std::printf(" dialog=%s\n",
                qPrintable(probe()->dialog_.isEmpty() ? QStringLiteral("-") : probe()->dialog_));
    std::fflush(stdout);
    bench::dump_smaps_if_asked();
    // What the program does after this moment is not measured; ending here
    // spares both programs the same teardown.
    _exit(0);
  }

  static Probe* probe();

  QPointer<QWidget> main_;
  QString dialog_;  // the opened window's name, or its class
  bool waiting_ = false;
  bool clicked_ = false;
  long long main_frame_ns_ = 0;
};

Probe* g_probe = nullptr;
Probe* Probe::probe() {
  return g_probe;
}

// Called by QCoreApplication's constructor, in whichever program this is loaded into.
void start() {
  alarm(watchdog_seconds());
  g_probe = new Probe;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
