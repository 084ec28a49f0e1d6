// F-CALENDARIO against QCalendarWidget (Monday first, ISO week numbers), on a
// private X server (Xvfb, the xcb platform) and offscreen, and Tornel against
// a peer program written the ordinary Qt way, from process start:
//
//   warm_open         run_form to the first frame on screen, closed with Esc
//                     through the window's key path; the peer: a QDialog
//                     holding the widget, built, exec(), first frame, Esc.
//   warm_open_kept    the same against that QDialog built once and re-shown,
//                     hidden by done() so that its native window is kept.
//   warm_open_floor   against a bare window of the dialog's size, shown,
//                     filled once and hidden the same way.
//   warm_open_modal_floor  the same bare window shown as the dialog is:
//                     modal, where the dialog lies, raised and activated
//                     (no goal: it tells what that costs under X).
//   pick_date_kept,   vismarc::pick_date and vismarc_pick_date, as an
//   c_api_kept        application calls them, against the kept QDialog.
//   month_step        with the dialog open, a click on Box-PageRight through
//                     the window's mouse path until the next month's frame is
//                     on screen; the peer: a click on its next-month button.
//   month_step_cpu    the same rounds in this thread's CPU time.
//   month_step_limit  the same step against the painting limit: one widget
//                     drawing the 48 boxes and the title (painting_limit.h).
//   cold_open         fork and exec of the real Tornel, whose date bar the
//                     click probe clicks once its main form is on screen, to
//                     the calendar's first frame; the peer program likewise.
//   main_form         the same runs, to the main form's first frame.
//   cold_open_bus,    the same under Xvfb with a private session bus running,
//   main_form_bus     as on a desktop (the two above run without one).
//   private_dirty,    at the calendar's first frame, with the counting
//   heap_peak         allocator preloaded: Private_Dirty of smaps_rollup and
//                     the heap's peak (allocations and VmHWM beside them).
//   app_*             the same cold and memory figures for pick_app, an
//                     ordinary application whose button calls pick_date,
//                     against peer_pick_app, the same with QCalendarWidget.
//   cold_open_ir      the cold open in instructions: one start of each side
//                     under callgrind, offscreen, threads included.
//   start_allocations Tornel started 40 times to its main form, the heap
//                     counted: the most allocations of a start / the fewest.
//
// Without arguments it is the driver: it starts Xvfb, runs itself with --warm
// once per platform, runs the cold and memory children, and prints every ratio
// (ours / peer, median of the pairs' ratios) against its goal, the Xvfb figure
// first. bench/README.md says what each figure compares and what tilts it.
//
//   bench_dialog [--platform=both|xvfb|offscreen] [--warm-only|--fresh-only] [--no-callgrind]
//                [benchmark flags]
//   QT_QPA_PLATFORM=xcb bench_dialog --warm      # the in-process pairs alone
//
// Run it where the build puts it: libVismarc.so, Tornel, the peer program and
// the preloaded helpers lie beside it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "child_process.h"
#include "dialog_caller.h"
#include "font_cache.h"
#include "frame_watch.h"
#include "painting_limit.h"
#include "paired_rounds.h"
#include "platform/src/base/test_hooks.h"
#include "session_bus.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/formrt/shared.h"
#include "vismarc/pick.h"
#include "vismarc/vismarc.h"
#include "x_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::median;
using bench::Ratio;
using bench::RoundReporter;

constexpr int kRounds = 15;     // alternating rounds of each warm pair
constexpr int kSteps = 500;     // months stepped per round
constexpr int kColdPairs = 21;  // fresh processes per side and platform
constexpr int kMemoryPairs = 15;  // the memory goals are judged on the median of at least 15
constexpr int kStarts = 40;       // of Tornel to its main form, for the spread of its allocations
constexpr int kFirstYear = 1800;  // the step rounds walk forward from January

// The goals, ours / peer.
constexpr double kWarmOpenGoal = 0.30;      // against the QDialog built at every open
constexpr double kWarmKeptGoal = 0.40;      // against the QDialog kept and re-shown
constexpr double kWarmFloorGoal = 1.8;      // against a bare window shown and hidden
constexpr double kPickKeptGoal = 0.50;      // pick_date and the C API against the kept QDialog
constexpr double kMonthStepGoal = 0.10;     // wall time
constexpr double kMonthStepCpuGoal = 0.05;  // this thread's CPU time
constexpr double kLimitGoal = 0.80;
constexpr double kColdOpenGoal = 0.85;
constexpr double kMemoryGoal = 0.90;
constexpr double kNoGoal = 0;
constexpr double kStartsGoal = 1.1;  // the most allocations of a start / the fewest

[[noreturn]] void fail(const char* what) {
  bench::fail("bench_dialog", what);
}

// =========================================================================
// The in-process pairs (--warm), on whichever platform QT_QPA_PLATFORM names.

using bench::caller;
using bench::fix_clock;
using bench::paints;

QWindow* handle_of(QWidget* window) {
  return bench::handle_of("bench_dialog", window);
}

void press_esc(QWidget* window) {
  QTest::keyClick(handle_of(window), Qt::Key_Escape);
}

// The centre of a control of `window` in the window's coordinates: a widget
// of its own, or a control drawn by another widget, which says where it lies.
QPoint centre_of(QWidget* window, const char* name) {
  QObject* o = window->findChild<QObject*>(QString::fromLatin1(name));
  if (o == nullptr) {
    fail("a control of the calendar is missing");
  }
  if (auto* w = qobject_cast<QWidget*>(o)) {
    return w->mapTo(window, w->rect().center());
  }
  return o->property("geometry").toRect().center();
}

std::string caption_of(QWidget* window, const char* name) {
  QObject* o = window->findChild<QObject*>(QString::fromLatin1(name));
  return o == nullptr ? std::string() : o->property("caption").toString().toStdString();
}

const char* const kMonthNames[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                   "Mayo",       "Junio",   "Julio",     "Agosto",
                                   "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// --- Ours

// Runs the calendar through run_form; `shown` acts on its window once it is on
// screen and must end it.
void run_calendar(const char* ddmmyyyy, const std::function<void(QWidget*)>& shown) {
  caller().reset(ddmmyyyy);
  bench::run_dialog("bench_dialog", "F-CALENDARIO", shown);
}

void open_ours_once() {
  const long before = paints().paints();
  run_calendar("05042023", [&](QWidget* w) {
    paints().settle(w, before);
    press_esc(w);
  });
  if (caller().num_sem_link.text() != "00") {
    fail("Esc did not end the calendar through its handler");
  }
}

void BM_WarmOpenOurs(benchmark::State& state) {
  for (auto _ : state) {
    open_ours_once();
  }
}

// Steps `state`'s iterations from January kFirstYear, one click each, each
// until its frame is on screen; true when the last month shown is the one
// expected. `click` clicks once, `title` reads what the window shows.
bool walk_months(benchmark::State& state, QWidget* window, const std::function<void()>& click,
                 const std::function<std::string()>& title) {
  int steps = 0;
  for (auto _ : state) {
    const long mark = paints().paints();
    click();
    paints().settle(window, mark);
    ++steps;
  }
  const std::string want =
      std::string(kMonthNames[steps % 12]) + " de " + std::to_string(kFirstYear + steps / 12);
  return title() == want;
}

void BM_MonthStepOurs(benchmark::State& state) {
  char start[9];
  std::snprintf(start, sizeof start, "0101%04d", kFirstYear);
  const long before_open = paints().paints();
  run_calendar(start, [&](QWidget* w) {
    paints().settle(w, before_open);
    const QPoint at = centre_of(w, "Box-PageRight");
    QWindow* handle = handle_of(w);
    if (!walk_months(
            state, w, [&] { QTest::mouseClick(handle, Qt::LeftButton, {}, at); },
            [&] { return caption_of(w, "Box-Info"); })) {
      fail("Box-PageRight did not step one month per click");
    }
    press_esc(w);
  });
}

// --- The peer

template <typename Dialog>
struct PeerDialogOf {
  Dialog dialog;
  QCalendarWidget* calendar = bench::fill_with_peer_calendar(dialog);

  // Shows the dialog modally and runs `shown` inside its loop; `shown` must end it.
  void exec(const std::function<void()>& shown) {
    QTimer::singleShot(0, &dialog, [&] {
      shown();
      if (dialog.isVisible()) {
        dialog.done(QDialog::Accepted);
        fail("the QCalendarWidget dialog was still open after the script");
      }
    });
    if (dialog.exec() != QDialog::Rejected) {
      fail("Esc did not reject the QCalendarWidget dialog");
    }
  }
};

using PeerDialog = PeerDialogOf<QDialog>;

// QDialog::done() closes its window, and a close destroys the native window:
// a dialog kept for its next open ends by hiding instead, which leaves the
// window and its backing store as they are.
class HidingDialog : public QDialog {
 public:
  void done(int r) override {
    setResult(r);
    hide();  // also ends exec()'s loop
    emit finished(r);
    if (r == QDialog::Accepted) {
      emit accepted();
    } else {
      emit rejected();
    }
  }
};

void open_peer_once() {
  const long before = paints().paints();
  PeerDialog peer;
  peer.exec([&] {
    paints().settle(&peer.dialog, before);
    press_esc(&peer.dialog);
  });
}

void BM_WarmOpenPeer(benchmark::State& state) {
  for (auto _ : state) {
    open_peer_once();
  }
}

// The strongest Qt peer of a warm open: one QDialog built once and re-shown at
// every open, its calendar set to the date as a program would; Esc's reject
// hides it through done(), which keeps its native window. The window id is
// checked at every open, so the peer really reuses its window.
struct KeptPeer {
  PeerDialogOf<HidingDialog> peer;
  WId window = 0;
};
KeptPeer& kept_peer();

void open_kept_once() {
  KeptPeer& kept = kept_peer();
  kept.peer.calendar->setSelectedDate(QDate(2023, 4, 5));
  kept.peer.calendar->setCurrentPage(2023, 4);
  const long before = paints().paints();
  kept.peer.exec([&] {
    paints().settle(&kept.peer.dialog, before);
    const WId id = kept.peer.dialog.winId();
    if (kept.window == 0) {
      kept.window = id;
    } else if (id != kept.window) {
      fail("the kept QDialog got a new native window");
    }
    press_esc(&kept.peer.dialog);
  });
}

void BM_WarmOpenKept(benchmark::State& state) {
  for (auto _ : state) {
    open_kept_once();
  }
}

// The floor of an open: a frameless window of the dialog's size, kept, shown
// in a loop of its own as a modal dialog is, painted with one fill, hidden by
// Esc (its native window kept, checked as the kept peer's). As a dialog, it
// is also modal, raised and activated at every show, placed where the dialog
// lies (place_as()).
class FloorWindow : public QWidget {
 public:
  explicit FloorWindow(bool as_dialog = false)
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), as_dialog_(as_dialog) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(302, 345);
    if (as_dialog_) setWindowModality(Qt::ApplicationModal);
  }
  void place_as(const QWidget* dialog) { move(dialog->pos()); }
  void open(const std::function<void()>& shown) {
    QTimer::singleShot(0, this, [&] {
      shown();
      if (isVisible()) fail("the floor window was still open after the script");
    });
    show();
    if (as_dialog_) {
      raise();
      activateWindow();
    }
    loop_.exec();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() != Qt::Key_Escape) return QWidget::keyPressEvent(e);
    hide();
    loop_.quit();
  }

 private:
  bool as_dialog_;
  QEventLoop loop_;
};

// The windows the rounds keep from one open to the next. They live in
// warm_main, between its application and the end of the rounds: a widget
// left to the exit handlers would be destroyed after the application, when
// no thread has an event loop to take its timers.
struct KeptFloor {
  explicit KeptFloor(bool as_dialog = false) : window(as_dialog) {}
  FloorWindow window;
  WId id = 0;
};
struct KeptWindows {
  KeptPeer kept;
  KeptFloor floor;
  KeptFloor modal_floor{true};
};
KeptWindows* g_kept_windows = nullptr;

KeptWindows& kept_windows() {
  if (g_kept_windows == nullptr) {
    fail("the kept windows were asked for outside the rounds");
  }
  return *g_kept_windows;
}

KeptPeer& kept_peer() {
  return kept_windows().kept;
}

void open_floor_once(KeptFloor& kept) {
  FloorWindow& floor = kept.window;
  const long before = paints().paints();
  floor.open([&] {
    paints().settle(&floor, before);
    if (kept.id == 0) {
      kept.id = floor.winId();
    } else if (floor.winId() != kept.id) {
      fail("the floor window got a new native window");
    }
    press_esc(&floor);
  });
}

void BM_WarmOpenFloor(benchmark::State& state) {
  for (auto _ : state) {
    open_floor_once(kept_windows().floor);
  }
}

void BM_WarmOpenModalFloor(benchmark::State& state) {
  for (auto _ : state) {
    open_floor_once(kept_windows().modal_floor);
  }
}

// The calendar as an application calls it, through the typed API and through
// the C API: the same date and switches as the run_form side, the rest the
// API's defaults (keyboard mode among them). Esc cancels, checked.
template <typename Call>
void pick_once(const Call& call) {
  const long before = paints().paints();
  bool ran = false;
  auto previous = platform::detail::set_form_shown_hook([&](QWidget* w) {
    ran = true;
    paints().settle(w, before);
    press_esc(w);
  });
  const bool cancelled = call();
  platform::detail::set_form_shown_hook(std::move(previous));
  if (!ran || !cancelled) fail("Esc did not cancel the calendar called through the API");
}

void pick_date_once() {
  pick_once([] {
    vismarc::CalendarOptions options;
    options.initial = vismarc::Date{vismarc::Year{2023}, vismarc::Month{4}, vismarc::Day{5}};
    options.clock = true;
    options.date_line = true;
    return !vismarc::pick_date(options).has_value();
  });
}

void c_pick_date_once() {
  pick_once([] {
    vismarc_calendar_options options;
    if (vismarc_calendar_defaults(&options, sizeof options) != 0) {
      fail("vismarc_calendar_defaults refused its own struct");
    }
    options.year = 2023;
    options.month = 4;
    options.day = 5;
    options.clock = 1;
    options.date_line = 1;
    return vismarc_pick_date(&options, nullptr, nullptr, nullptr, nullptr) == VISMARC_CANCELLED;
  });
}

void BM_WarmOpenPickDate(benchmark::State& state) {
  for (auto _ : state) {
    pick_date_once();
  }
}

void BM_WarmOpenCApi(benchmark::State& state) {
  for (auto _ : state) {
    c_pick_date_once();
  }
}

void BM_MonthStepPeer(benchmark::State& state) {
  PeerDialog peer;
  peer.calendar->setCurrentPage(kFirstYear, 1);
  const long before_open = paints().paints();
  peer.exec([&] {
    paints().settle(&peer.dialog, before_open);
    auto* next = peer.calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth"));
    if (next == nullptr) {
      fail("QCalendarWidget has no next-month button");
    }
    const QPoint at = next->mapTo(&peer.dialog, next->rect().center());
    QWindow* handle = handle_of(&peer.dialog);
    const bool stepped = walk_months(
        state, &peer.dialog, [&] { QTest::mouseClick(handle, Qt::LeftButton, {}, at); },
        [&] {
          return std::string(kMonthNames[peer.calendar->monthShown() - 1]) + " de " +
                 std::to_string(peer.calendar->yearShown());
        });
    if (!stepped) {
      fail("QCalendarWidget's next-month button did not step one month per click");
    }
    press_esc(&peer.dialog);
  });
}

// --- The painting limit

bench::LimitLayout& limit_layout() {
  static bench::LimitLayout layout;
  return layout;
}

void BM_MonthStepLimit(benchmark::State& state) {
  bench::PaintingLimit limit(limit_layout());
  limit.show_month(std::chrono::year{kFirstYear} / std::chrono::January);
  const long before_open = paints().paints();
  limit.show();
  paints().settle(&limit, before_open);
  const QPoint at = limit_layout().next_month.center();
  QWindow* handle = handle_of(&limit);
  const bool stepped = walk_months(
      state, &limit, [&] { QTest::mouseClick(handle, Qt::LeftButton, {}, at); },
      [&] {
        const auto m = limit.shown();
        return std::string(kMonthNames[unsigned{m.month()} - 1]) + " de " +
               std::to_string(int(m.year()));
      });
  if (!stepped) {
    fail("the painting limit did not step one month per click");
  }
}

int warm_main(int argc, char** argv) {
  const bench::DialogChild child(argc, argv);
  if (!child.arguments_ok()) return EXIT_FAILURE;
  const std::string& platform = child.platform();

  KeptWindows kept_windows;
  g_kept_windows = &kept_windows;
  // The first open of each side loads what later opens reuse: warm means
  // after it. The painting limit copies the calendar as it is open.
  open_peer_once();
  open_kept_once();
  open_floor_once(kept_windows.floor);
  pick_date_once();
  c_pick_date_once();
  const long before = paints().paints();
  run_calendar("05042023", [&](QWidget* w) {
    paints().settle(w, before);
    if (!limit_layout().read(w)) {
      fail("the calendar lacks a box the painting limit copies");
    }
    kept_windows.modal_floor.window.place_as(w);
    press_esc(w);
  });
  open_floor_once(kept_windows.modal_floor);

  // Alternating rounds, so that neither side always runs on a warmer process.
  struct Side {
    const char* name;
    void (*run)(benchmark::State&);
  };
  for (int round = 0; round < kRounds; ++round) {
    for (const Side& s :
         {Side{"warm_open/ours", BM_WarmOpenOurs}, Side{"warm_open/peer", BM_WarmOpenPeer},
          Side{"warm_open/kept", BM_WarmOpenKept}, Side{"warm_open/floor", BM_WarmOpenFloor},
          Side{"warm_open/modal_floor", BM_WarmOpenModalFloor},
          Side{"warm_open/pick_date", BM_WarmOpenPickDate},
          Side{"warm_open/c_api", BM_WarmOpenCApi}}) {
      benchmark::RegisterBenchmark(s.name, s.run)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond)
          ->MinTime(0.2);
    }
  }
  for (int round = 0; round < kRounds; ++round) {
    for (const Side& s :
         {Side{"month_step/ours", BM_MonthStepOurs}, Side{"month_step/peer", BM_MonthStepPeer},
          Side{"month_step/limit", BM_MonthStepLimit}}) {
      benchmark::RegisterBenchmark(s.name, s.run)
          ->UseRealTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(kSteps);
    }
  }
  RoundReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\n%s: ours / peer, median of %d paired rounds:\n", platform.c_str(), kRounds);
  using Time = RoundReporter::Time;
  struct Pair {
    const char* figure;
    const char* name;
    const char* ours;
    const char* peer;
    double goal;
    Time time;
  };
  for (const Pair& p : {
           Pair{"warm_open", "warm_open", "ours", "peer", kWarmOpenGoal, Time::kReal},
           Pair{"warm_open_kept", "warm_open", "ours", "kept", kWarmKeptGoal, Time::kReal},
           Pair{"warm_open_floor", "warm_open", "ours", "floor", kWarmFloorGoal, Time::kReal},
           Pair{"warm_open_modal_floor", "warm_open", "ours", "modal_floor", kNoGoal, Time::kReal},
           Pair{"pick_date_kept", "warm_open", "pick_date", "kept", kPickKeptGoal, Time::kReal},
           Pair{"c_api_kept", "warm_open", "c_api", "kept", kPickKeptGoal, Time::kReal},
           Pair{"month_step", "month_step", "ours", "peer", kMonthStepGoal, Time::kReal},
           Pair{"month_step_cpu", "month_step", "ours", "peer", kMonthStepCpuGoal, Time::kCpu},
           Pair{"month_step_limit", "month_step", "ours", "limit", kLimitGoal, Time::kReal},
       }) {
    Ratio r;
    if (!reporter.ratio_in(p.time, p.name, p.goal, "us", r, p.peer, p.ours)) {
      continue;  // filtered out
    }
    const double v = r.value();
    char judged[40] = "no goal";
    if (r.goal > 0) {
      std::snprintf(judged, sizeof judged, "goal <= %.2f, %s", r.goal,
                    v <= r.goal ? "met" : "MISSED");
    }
    std::printf("ratio %-17s = %.3f (%s)  medians: %s %.1f us, %s %.1f us%s\n", p.figure, v, judged,
                p.ours, median(r.ours), p.peer, median(r.peer),
                p.time == Time::kCpu ? " (CPU)" : "");
    // For the driver.
    std::printf("@figure %s %.6f %.3f %.3f\n", p.figure, v, median(r.ours), median(r.peer));
  }
  if (paints().missed() > 0) {
    std::printf("warning: %ld frames never came and were painted by hand\n", paints().missed());
  }
  return EXIT_SUCCESS;
}

// =========================================================================
// The driver.

using bench::Platform;

struct Figure {
  double ratio = -1;  // -1: not measured
  double ours = 0, peer = 0;
};

// figure name -> platform name -> figure
std::map<std::string, std::map<std::string, Figure>> g_figures;

void note(const std::string& name, const std::string& platform, const Ratio& r) {
  g_figures[name][platform] = {r.value(), median(r.ours), median(r.peer)};
}

void run_warm(const std::string& self, const Platform& p, const std::vector<std::string>& args) {
  std::printf("\n=== in-process pairs, %s\n", p.name.c_str());
  std::vector<std::string> argv{self, "--warm"};
  argv.insert(argv.end(), args.begin(), args.end());
  const bench::ChildOutput out = bench::run_child(argv, p.env, bench::Output::kEchoed);
  if (!out.ok) {
    std::printf("the in-process pairs failed on %s\n", p.name.c_str());
    return;
  }
  for (std::size_t at = out.text.find("@figure "); at != std::string::npos;
       at = out.text.find("@figure ", at + 1)) {
    char name[64];
    Figure f;
    if (std::sscanf(out.text.c_str() + at, "@figure %63s %lf %lf %lf", name, &f.ratio, &f.ours,
                    &f.peer) == 4) {
      g_figures[name][p.name] = f;
    }
  }
}

// The programs started fresh, in the build's bin folder beside this one.
// Each pair is ours and its peer, clicked the same way by the click probe.
struct ProgramPair {
  const char* says;    // for the log
  const char* prefix;  // of its figures' names
  const char* ours;
  const char* peer;
  const char* ours_click;  // the control the probe clicks
  const char* peer_click;
  const char* ours_dialog;  // the window that click must open
  const char* peer_dialog;
};
constexpr ProgramPair kTornel{"Tornel against peer_tornel",
                              "",
                              "Tornel",
                              "peer_tornel",
                              "Box-LBLFECHA",
                              "fecha-bar",
                              "F-CALENDARIO",
                              "QDialog"};
constexpr ProgramPair kPickApp{"pick_app against peer_pick_app",
                               "app_",
                               "pick_app",
                               "peer_pick_app",
                               "pick-date",
                               "pick-date",
                               "F-CALENDARIO",
                               "QDialog"};

struct Programs {
  std::string dir;
  std::string path(const char* name) const { return dir + "/" + name; }
  std::string probe() const { return path("libclick_probe.so"); }
  std::string heap() const { return path("libheap_count.so"); }
  bool present(const ProgramPair& pair) const {
    return access(path(pair.ours).c_str(), X_OK) == 0 &&
           access(path(pair.peer).c_str(), X_OK) == 0 && access(probe().c_str(), R_OK) == 0 &&
           access(heap().c_str(), R_OK) == 0;
  }
};

// One run of a program with the click probe preloaded (and the counting
// allocator first, when asked).
struct ProgramRun {
  bool ok = false;
  double main_ms = 0, dialog_ms = 0;  // from the fork
  double private_dirty_kib = 0, hwm_kib = 0, heap_peak_kib = 0, allocations = 0;
  int font_caches_written = 0;  // fontconfig's, while it ran (font_cache.h)
};

enum class Until { kDialog, kMainForm };

ProgramRun run_program(const Programs& programs, const ProgramPair& pair, bool ours,
                       bool count_heap, const Platform& p, Until until = Until::kDialog) {
  std::vector<std::string> env = p.env;
  env.push_back("LD_PRELOAD=" + (count_heap ? programs.heap() + ":" : std::string()) +
                programs.probe());
  env.push_back(std::string("BENCH_CLICK=") + (ours ? pair.ours_click : pair.peer_click));
  // Removed unless asked: the programs open their dialog.
  env.push_back(until == Until::kMainForm ? "BENCH_MAIN_FORM_ONLY=1" : "BENCH_MAIN_FORM_ONLY");
  const char* name = ours ? pair.ours : pair.peer;
  static const std::vector<std::string> font_caches = bench::font_cache_dirs();
  const timespec started = bench::font_cache_clock();
  const bench::ChildOutput out =
      bench::run_child({programs.path(name)}, env, bench::Output::kMerged);
  ProgramRun r;
  r.font_caches_written = bench::font_caches_written_since(font_caches, started);
  const double main_ns = bench::field(out.text, "main_frame_ns");
  const double dialog_ns = bench::field(out.text, "dialog_frame_ns");
  // The window the click opened must be the calendar of each program.
  const std::string dialog = std::string(" dialog=") + (until == Until::kMainForm ? "-"
                                                        : ours                    ? pair.ours_dialog
                                                               : pair.peer_dialog);
  r.ok = out.ok && main_ns > 0 && (dialog_ns > 0 || until == Until::kMainForm) &&
         out.text.find(dialog + "\n") != std::string::npos;
  r.main_ms = (main_ns - double(out.fork_ns)) / 1e6;
  r.dialog_ms = (dialog_ns - double(out.fork_ns)) / 1e6;
  r.private_dirty_kib = bench::field(out.text, "private_dirty_kib");
  r.hwm_kib = bench::field(out.text, "hwm_kib");
  r.heap_peak_kib = bench::field(out.text, "heap_peak") / 1024;
  r.allocations = bench::field(out.text, "heap_allocations");
  if (count_heap && r.allocations < 0) {
    r.ok = false;
  }
  if (!r.ok) {
    std::printf("  %s said:\n%s\n", name, out.text.c_str());
  }
  return r;
}

// Alternate pairs of fresh processes: which side starts a pair alternates too.
std::vector<std::pair<ProgramRun, ProgramRun>> run_pairs(const Programs& programs,
                                                         const ProgramPair& pair, int pairs,
                                                         bool count_heap, const Platform& p) {
  std::vector<std::pair<ProgramRun, ProgramRun>> out;
  for (int i = 0; i < pairs; ++i) {
    ProgramRun ours, peer;
    if (i % 2 == 0) {
      ours = run_program(programs, pair, true, count_heap, p);
      peer = run_program(programs, pair, false, count_heap, p);
    } else {
      peer = run_program(programs, pair, false, count_heap, p);
      ours = run_program(programs, pair, true, count_heap, p);
    }
    if (!ours.ok || !peer.ok) {
      std::printf("  %s failed on %s; no figure\n", ours.ok ? pair.peer : pair.ours,
                  p.name.c_str());
      return {};
    }
    out.emplace_back(ours, peer);
  }
  return out;
}

Ratio pick(const std::vector<std::pair<ProgramRun, ProgramRun>>& runs, const std::string& name,
           double goal, double ProgramRun::*what) {
  Ratio r{name, {}, {}, goal, ""};
  for (const auto& [ours, peer] : runs) {
    r.ours.push_back(ours.*what);
    r.peer.push_back(peer.*what);
  }
  return r;
}

// A run that found fontconfig's caches stale read every font file and wrote
// the caches again: its memory is the machine's doing, not the program's.
void tell_font_caches(const std::vector<std::pair<ProgramRun, ProgramRun>>& runs) {
  int ours = 0, peer = 0;
  for (const auto& [o, q] : runs) {
    ours += o.font_caches_written > 0;
    peer += q.font_caches_written > 0;
  }
  if (ours + peer > 0) {
    std::printf("  fontconfig rewrote its caches during %d of ours and %d of the peer's runs\n",
                ours, peer);
  }
}

// The cold pairs, noted as `open_figure` and `main_figure` after the pair's prefix.
void run_cold(const Programs& programs, const ProgramPair& pair, const Platform& p,
              const char* setting, const char* open_figure, const char* main_figure) {
  std::printf("\n=== fresh processes, %s%s: %s, %d pairs\n", p.name.c_str(), setting, pair.says,
              kColdPairs);
  const auto cold = run_pairs(programs, pair, kColdPairs, false, p);
  if (cold.empty()) return;
  const Ratio open =
      pick(cold, std::string(pair.prefix) + open_figure, kColdOpenGoal, &ProgramRun::dialog_ms);
  const Ratio main_form =
      pick(cold, std::string(pair.prefix) + main_figure, kNoGoal, &ProgramRun::main_ms);
  std::printf("  process start -> calendar's first frame  %s %7.2f ms  %s %7.2f ms\n", pair.ours,
              median(open.ours), pair.peer, median(open.peer));
  std::printf("  process start -> main window's first frame %s %7.2f ms  %s %7.2f ms\n", pair.ours,
              median(main_form.ours), pair.peer, median(main_form.peer));
  note(open.name, p.name, open);
  note(main_form.name, p.name, main_form);
}

void run_memory(const Programs& programs, const ProgramPair& pair, const Platform& p) {
  std::printf("\n=== memory at the calendar's first frame, %s: %s, heap counted, %d pairs\n",
              p.name.c_str(), pair.says, kMemoryPairs);
  const auto memory = run_pairs(programs, pair, kMemoryPairs, true, p);
  if (memory.empty()) return;
  const std::string prefix = pair.prefix;
  const Ratio dirty =
      pick(memory, prefix + "private_dirty", kMemoryGoal, &ProgramRun::private_dirty_kib);
  const Ratio heap = pick(memory, prefix + "heap_peak", kMemoryGoal, &ProgramRun::heap_peak_kib);
  const Ratio allocations = pick(memory, prefix + "allocations", kNoGoal, &ProgramRun::allocations);
  const Ratio hwm = pick(memory, prefix + "vm_hwm", kNoGoal, &ProgramRun::hwm_kib);
  std::printf("  Private_Dirty  %-14s %8.0f KiB  %-14s %8.0f KiB\n", pair.ours, median(dirty.ours),
              pair.peer, median(dirty.peer));
  std::printf("  peak heap      %-14s %8.0f KiB  %-14s %8.0f KiB\n", pair.ours, median(heap.ours),
              pair.peer, median(heap.peer));
  std::printf("  allocations    %-14s %8.0f      %-14s %8.0f\n", pair.ours,
              median(allocations.ours), pair.peer, median(allocations.peer));
  std::printf("  VmHWM          %-14s %8.0f KiB  %-14s %8.0f KiB\n", pair.ours, median(hwm.ours),
              pair.peer, median(hwm.peer));
  for (const Ratio* r : {&dirty, &heap, &allocations, &hwm}) {
    note(r->name, p.name, *r);
  }
  tell_font_caches(memory);
}

// Tornel started kStarts times to its main form, the heap counted: the
// allocations of every start should be one figure (the same program doing
// the same work), so the spread is max / min, and a start far from the rest
// is named with what it had.
void run_starts(const Programs& programs, const Platform& p) {
  std::printf("\n=== %d starts of Tornel to its main form, %s, heap counted\n", kStarts,
              p.name.c_str());
  std::vector<ProgramRun> runs;
  for (int i = 0; i < kStarts; ++i) {
    const ProgramRun r = run_program(programs, kTornel, true, true, p, Until::kMainForm);
    if (!r.ok) {
      std::printf("  Tornel failed on %s; no figure\n", p.name.c_str());
      return;
    }
    runs.push_back(r);
  }
  // The figure is the program's own: a start during which fontconfig found
  // its caches stale and read every font again is told, and left out.
  std::vector<double> counts, own;
  for (const ProgramRun& r : runs) {
    counts.push_back(r.allocations);
    if (r.font_caches_written == 0) own.push_back(r.allocations);
  }
  const double middle = median(counts);
  std::printf("  allocations: min %.0f, median %.0f, max %.0f\n",
              *std::min_element(counts.begin(), counts.end()), middle,
              *std::max_element(counts.begin(), counts.end()));
  if (own.size() < 2) {
    std::printf("  fontconfig rewrote its caches during nearly every start; no figure\n");
    return;
  }
  const double low = *std::min_element(own.begin(), own.end());
  const double high = *std::max_element(own.begin(), own.end());
  if (own.size() < counts.size()) {
    std::printf("  without the %zu starts that rewrote fontconfig's caches: min %.0f, max %.0f\n",
                counts.size() - own.size(), low, high);
  }
  std::vector<double> dirty;
  for (const ProgramRun& r : runs) dirty.push_back(r.private_dirty_kib);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const ProgramRun& r = runs[i];
    if (r.allocations > middle * 1.05 || r.allocations < middle * 0.95) {
      std::printf("  start %zu: %.0f allocations, Private_Dirty %.0f KiB (median %.0f KiB)%s\n",
                  i + 1, r.allocations, r.private_dirty_kib, median(dirty),
                  r.font_caches_written > 0 ? ": fontconfig rewrote its caches meanwhile" : "");
    } else if (r.font_caches_written > 0) {
      std::printf("  start %zu: fontconfig rewrote its caches meanwhile\n", i + 1);
    }
  }
  g_figures["start_allocations"][p.name] = {high / low, high, low};
}

// The cold open in instructions: one start of each side to the calendar's
// first frame under callgrind, offscreen (the count does not wait for a
// display, and a start makes the same allocations each time there), threads
// included. Wall time on a busy machine moves with the load; this does not.
void run_instructions(const Programs& programs, const ProgramPair& pair, const Platform& p) {
  const std::string valgrind = bench::find_on_path("valgrind");
  if (valgrind.empty()) {
    std::printf("\n%s in instructions: skipped (no valgrind on PATH)\n", pair.says);
    return;
  }
  std::printf("\n=== the cold open in instructions (callgrind), %s: %s\n", p.name.c_str(),
              pair.says);
  double counted[2] = {0, 0};
  for (const bool ours : {true, false}) {
    char dir[] = "/tmp/bench_dialog_callgrind.XXXXXX";
    if (mkdtemp(dir) == nullptr) {
      std::printf("  no folder for callgrind's output; no figure\n");
      return;
    }
    const std::string out = std::string(dir) + "/callgrind.out";
    std::vector<std::string> env = p.env;
    env.push_back("LD_PRELOAD=" + programs.probe());
    env.push_back(std::string("BENCH_CLICK=") + (ours ? pair.ours_click : pair.peer_click));
    env.push_back("BENCH_MAIN_FORM_ONLY");
    env.push_back("BENCH_WATCHDOG_SECONDS=300");
    const char* name = ours ? pair.ours : pair.peer;
    const bench::ChildOutput run = bench::run_child(
        {valgrind, "--tool=callgrind", "--callgrind-out-file=" + out, programs.path(name)}, env,
        bench::Output::kMerged);
    double total = -1;
    if (FILE* f = std::fopen(out.c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::sscanf(line, "summary: %lf", &total) == 1) break;
      }
      std::fclose(f);
    }
    std::remove(out.c_str());
    rmdir(dir);
    const std::string dialog =
        std::string(" dialog=") + (ours ? pair.ours_dialog : pair.peer_dialog) + "\n";
    if (!run.ok || total <= 0 || run.text.find(dialog) == std::string::npos) {
      std::printf("  %s under callgrind said:\n%s\n", name, run.text.c_str());
      return;
    }
    counted[ours ? 0 : 1] = total;
  }
  std::printf("  process start -> calendar's first frame  %s %.1f M  %s %.1f M instructions\n",
              pair.ours, counted[0] / 1e6, pair.peer, counted[1] / 1e6);
  g_figures[std::string(pair.prefix) + "cold_open_ir"][p.name] = {counted[0] / counted[1],
                                                                  counted[0], counted[1]};
}

// A page of a file written moments ago is dirty in the page cache until it
// is written back, and smaps counts it as Private_Dirty of every process
// that maps it alone: a program built just now would carry its own code.
void run_processes(const Programs& programs, const Platform& p, bool count_instructions) {
  sync();
  for (const ProgramPair* pair : {&kTornel, &kPickApp}) {
    if (!programs.present(*pair)) {
      std::printf("\n%s: skipped (build it, its peer, click_probe and heap_count)\n", pair->says);
      continue;
    }
    run_cold(programs, *pair, p, ", no session bus", "cold_open", "main_form");
    // Under X, once more as on a desktop, where a session bus is running.
    if (p.name == "xvfb") {
      bench::SessionBus bus;
      std::string why;
      if (bus.start(why)) {
        Platform on_desktop = p;
        on_desktop.env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus.address());
        run_cold(programs, *pair, on_desktop, ", a session bus running", "cold_open_bus",
                 "main_form_bus");
      } else {
        std::printf("\nno private session bus: %s; cold open measured without one only\n",
                    why.c_str());
      }
    }
    run_memory(programs, *pair, p);
    if (p.name == "offscreen" && count_instructions) run_instructions(programs, *pair, p);
  }
  if (programs.present(kTornel)) run_starts(programs, p);
}

struct Row {
  const char* figure;
  const char* says;
  double goal;
  bool every_platform = false;  // judged on each platform, not on the headline alone
};
constexpr Row kRows[] = {
    {"warm_open", "warm open / QDialog built at each open", kWarmOpenGoal},
    {"warm_open_kept", "warm open / QDialog kept and re-shown", kWarmKeptGoal},
    {"warm_open_floor", "warm open / bare window shown (floor)", kWarmFloorGoal},
    {"warm_open_modal_floor", "warm open / the floor shown as a dialog", kNoGoal},
    {"pick_date_kept", "warm pick_date / kept QDialog", kPickKeptGoal},
    {"c_api_kept", "warm vismarc_pick_date / kept QDialog", kPickKeptGoal},
    {"month_step", "month step with its frame / QCalendarWidget", kMonthStepGoal},
    {"month_step_cpu", "month step, CPU time / QCalendarWidget's", kMonthStepCpuGoal},
    {"month_step_limit", "month step / painting limit", kLimitGoal},
    {"cold_open", "cold open from process start / peer program", kColdOpenGoal},
    {"main_form", "main form's first frame / peer's main window", kNoGoal},
    {"cold_open_bus", "the same, a session bus running / peer", kColdOpenGoal},
    {"main_form_bus", "its main form's first frame / peer's", kNoGoal},
    {"cold_open_ir", "cold open in instructions (callgrind) / peer", kColdOpenGoal, true},
    {"private_dirty", "Private_Dirty, calendar open / peer", kMemoryGoal, true},
    {"heap_peak", "peak heap, calendar open / peer", kMemoryGoal, true},
    {"allocations", "allocations to that moment / peer", kNoGoal},
    {"vm_hwm", "VmHWM, calendar open / peer", kNoGoal},
    {"app_cold_open", "pick_app: start to calendar / Qt calendar app", kColdOpenGoal},
    {"app_main_form", "pick_app: its window's first frame / peer's", kNoGoal},
    {"app_cold_open_bus", "pick_app, a session bus running / peer", kColdOpenGoal},
    {"app_main_form_bus", "pick_app's window, a session bus / peer's", kNoGoal},
    {"app_cold_open_ir", "pick_app in instructions (callgrind) / peer", kColdOpenGoal, true},
    {"app_private_dirty", "pick_app: Private_Dirty, calendar open / peer", kMemoryGoal, true},
    {"app_heap_peak", "pick_app: peak heap, calendar open / peer", kMemoryGoal, true},
    {"app_allocations", "pick_app: allocations to that moment / peer", kNoGoal},
    {"app_vm_hwm", "pick_app: VmHWM, calendar open / peer", kNoGoal},
    {"start_allocations", "Tornel's allocations at its main form, max/min", kStartsGoal, true},
};

// The headline is the first platform measured: Xvfb when it ran.
bool print_summary(const std::vector<Platform>& platforms) {
  std::printf(
      "\nours / peer, median of the pairs' ratios; the goal is judged on %s (memory on every "
      "platform)\n",
      platforms.front().name.c_str());
  std::printf("  %-46s %8s", "figure", "goal");
  for (const Platform& p : platforms) {
    std::printf(" %10s", p.name.c_str());
  }
  std::printf("\n");
  bool all_met = true;
  for (const Row& row : kRows) {
    const auto found = g_figures.find(row.figure);
    if (found == g_figures.end()) {
      continue;
    }
    std::printf("  %-46s ", row.says);
    if (row.goal > 0) {
      std::printf("<= %5.2f", row.goal);
    } else {
      std::printf("%8s", "-");
    }
    const char* verdict = "";
    for (std::size_t i = 0; i < platforms.size(); ++i) {
      const auto f = found->second.find(platforms[i].name);
      if (f == found->second.end()) {
        std::printf(" %10s", "-");
        continue;
      }
      std::printf(" %10.3f", f->second.ratio);
      if ((i == 0 || row.every_platform) && row.goal > 0) {
        const bool met = f->second.ratio <= row.goal;
        all_met = all_met && met;
        if (*verdict == '\0' || !met) verdict = met ? "  met" : "  MISSED";
      }
    }
    std::printf("%s\n", verdict);
  }
  std::printf("%s\n", all_met ? "all goals met" : "some goals missed");
  return all_met;
}

int driver_main(int argc, char** argv) {
  std::string which = "both";
  bool warm_only = false;
  bool fresh_only = false;          // the fresh processes alone
  bool count_instructions = true;   // the cold open under callgrind too
  std::vector<std::string> passed;  // for the benchmark library, in the warm children
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.starts_with("--platform=")) {
      which = std::string(a.substr(11));
    } else if (a == "--warm-only") {
      warm_only = true;
    } else if (a == "--fresh-only") {
      fresh_only = true;
    } else if (a == "--no-callgrind") {
      count_instructions = false;
    } else {
      passed.emplace_back(a);
    }
  }
  if (which != "both" && which != "xvfb" && which != "offscreen") {
    fail("--platform is both, xvfb or offscreen");
  }
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    fail("cannot find this binary");
  }
  self[n] = '\0';
  Programs programs{std::string(self).substr(0, std::string(self).rfind('/'))};

  bench::XServer x;
  const std::vector<Platform> platforms = bench::measured_platforms(x, which);

  if (!fresh_only) {
    for (const Platform& p : platforms) {
      run_warm(self, p, passed);
    }
  }
  if (!warm_only) {
    for (const Platform& p : platforms) {
      run_processes(programs, p, count_instructions);
    }
  }
  print_summary(platforms);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--warm") == 0) {
    std::copy(argv + 2, argv + argc + 1, argv + 1);
    return warm_main(argc - 1, argv);
  }
  return driver_main(argc, argv);
}
