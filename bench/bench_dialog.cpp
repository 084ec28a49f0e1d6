// F-CALENDARIO against a QCalendarWidget (Monday first, ISO week numbers) in a
// modal top-level dialog of the same size, both offscreen, alternately:
//
//   warm_open      run_form to the first painted frame, closed with Esc through
//                  the window's key path; the peer built, shown with exec(),
//                  first frame, Esc.
//   month_repaint  with the dialog open, a click on Box-PageRight through the
//                  window's mouse path until the next month's frame is painted;
//                  the peer's setCurrentPage to the next month and its frame.
//   cold_open      the same open as the first thing of a fresh process (this
//                  binary run again with --cold), timed inside the child from
//                  the application's existence to the first frame.
//   peak_memory    VmHWM of Tornel with the calendar open (Tornel run with the
//                  probe preloaded) against peer_calendar_widget, a minimal
//                  program showing a QCalendarWidget (bench/README.md).
//
// The ratios are ours / peer, printed last. Run it where the build puts it:
// libVismarc.so, Tornel and the helpers lie beside it.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame_watch.h"
#include "paired_rounds.h"
#include "platform/runtime.h"
#include "platform/shared.h"
#include "platform/src/test_hooks.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::median;
using bench::Ratio;
using bench::RoundReporter;

constexpr int kRounds = 7;           // alternating rounds of each warm pair
constexpr int kRepaintSteps = 2000;  // months stepped per repaint round
constexpr int kColdRuns = 21;        // fresh processes per side
constexpr int kMemoryRuns = 5;
constexpr int kFirstYear = 1800;   // repaint rounds walk forward from January
constexpr int kDialogWidth = 302;  // the calendar's default size
constexpr int kDialogHeight = 345;

std::string g_bin_dir;  // where this binary, Tornel and the helpers lie

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "bench_dialog: %s\n", what);
  std::exit(EXIT_FAILURE);
}

// The caller's side of the calendar's shared items: April 2023 with the 5th
// marked, every switch on, the default place.
struct Caller {
  platform::SharedItem dia_sem{"DIA-SEM-LINK", 1};
  platform::SharedItem fecha{"FECHA-LINK", 8};
  platform::SharedItem num_sem{"NUM-SEM-LINK", 2};
  platform::SharedInt32 left{"LEFT-LINK"}, top{"TOP-LINK"}, width{"WIDTH-LINK"},
      height{"HEIGHT-LINK"};
  platform::SharedItem btntoday{"BTNTODAY-LINK", 1}, colsem{"COLSEM-LINK", 1}, time{"TIME-LINK", 1},
      date{"DATE-LINK", 1};

  Caller() {
    for (platform::SharedItem* i : {&dia_sem, &fecha, &num_sem, &btntoday, &colsem, &time, &date}) {
      i->bind();
    }
    for (platform::SharedInt32* i : {&left, &top, &width, &height}) {
      i->bind();
    }
  }
  void reset(const char* ddmmyyyy) {
    std::memcpy(fecha.bytes().data(), ddmmyyyy, 8);
    std::memcpy(num_sem.bytes().data(), "99", 2);  // Esc must write "00"
    btntoday.bytes()[0] = colsem.bytes()[0] = time.bytes()[0] = date.bytes()[0] = '1';
    for (platform::SharedInt32* i : {&left, &top, &width, &height}) {
      i->set(0);
    }
  }
};

Caller& caller() {
  static Caller c;
  return c;
}

bench::PaintCounter& paints() {
  static bench::PaintCounter counter;
  return counter;
}

// A fixed today, so that every run shows the same months.
void fix_clock() {
  platform::Clock c;
  c.today = []() -> std::optional<std::int32_t> { return 20230405; };
  c.time_of_day = []() -> std::optional<std::int32_t> { return 9050700; };
  c.weekday = []() -> std::optional<std::int32_t> { return 3; };
  platform::set_clock(std::move(c));
}

void start_application(int& argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  new QApplication(argc, argv);
}

void start_runtime() {
  platform::runtime_load();
  fix_clock();
  caller();
  paints();
}

void press_esc(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr) {
    fail("a window with no platform window");
  }
  QTest::keyClick(handle, Qt::Key_Escape);
}

// --- Ours

// Runs the calendar through run_form; `shown` acts on its window once it is on
// screen and must end it.
void run_calendar(const char* ddmmyyyy, const std::function<void(QWidget*)>& shown) {
  caller().reset(ddmmyyyy);
  bool ran = false;
  auto previous = platform::detail::set_form_shown_hook([&](QWidget* w) {
    ran = true;
    shown(w);
    if (platform::detail::form_open(w)) {
      platform::detail::end_form_of(w);
      fail("the calendar was still open after the script");
    }
  });
  const int rc = platform::run_form("F-CALENDARIO", "Vismarc.DLL");
  platform::detail::set_form_shown_hook(std::move(previous));
  if (rc != 0 || !ran) {
    fail("run_form(F-CALENDARIO) did not show the dialog");
  }
}

// Open, first frame, Esc. `first_frame` is stamped when the frame is painted.
void open_ours_once(Clock::time_point* first_frame = nullptr) {
  const long before = paints().paints();
  run_calendar("05042023", [&](QWidget* w) {
    paints().settle(w, before);
    if (first_frame != nullptr) {
      *first_frame = Clock::now();
    }
    press_esc(w);
  });
  if (caller().num_sem.text() != "00") {
    fail("Esc did not end the calendar through its handler");
  }
}

QWidget* control(QWidget* window, const char* name) {
  auto* w = window->findChild<QWidget*>(QString::fromLatin1(name));
  if (w == nullptr) {
    fail("a control of the calendar is missing");
  }
  return w;
}

const char* const kMonthNames[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                   "Mayo",       "Junio",   "Julio",     "Agosto",
                                   "Septiembre", "Octubre", "Noviembre", "Diciembre"};

void BM_WarmOpenOurs(benchmark::State& state) {
  const long before = paints().paints();
  for (auto _ : state) {
    open_ours_once();
  }
  state.counters["paints"] =
      benchmark::Counter(double(paints().paints() - before), benchmark::Counter::kAvgIterations);
}

void BM_MonthRepaintOurs(benchmark::State& state) {
  char start[9];
  std::snprintf(start, sizeof start, "0101%04d", kFirstYear);
  long painted = 0;
  const long before_open = paints().paints();
  run_calendar(start, [&](QWidget* w) {
    paints().settle(w, before_open);
    QWidget* next = control(w, "Box-PageRight");
    const QPoint at = next->mapTo(w, next->rect().center());
    QWindow* handle = w->windowHandle();
    const long before = paints().paints();
    int steps = 0;
    for (auto _ : state) {
      const long mark = paints().paints();
      QTest::mouseClick(handle, Qt::LeftButton, {}, at);
      paints().settle(w, mark);
      ++steps;
    }
    painted = paints().paints() - before;
    // The walk must have gone month by month, each step a real repaint.
    const int month = steps % 12, year = kFirstYear + steps / 12;
    const std::string want = std::string(kMonthNames[month]) + " de " + std::to_string(year);
    if (control(w, "Box-Info")->property("caption").toString().toStdString() != want) {
      fail("Box-PageRight did not step one month per click");
    }
    press_esc(w);
  });
  state.counters["paints"] =
      benchmark::Counter(double(painted), benchmark::Counter::kAvgIterations);
}

// --- The peer

struct PeerDialog {
  QDialog dialog;
  QCalendarWidget* calendar = new QCalendarWidget;

  PeerDialog() {
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar->setSelectedDate(QDate(2023, 4, 5));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    dialog.resize(kDialogWidth, kDialogHeight);
  }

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

void open_peer_once(Clock::time_point* first_frame = nullptr) {
  const long before = paints().paints();
  PeerDialog peer;
  peer.exec([&] {
    paints().settle(&peer.dialog, before);
    if (first_frame != nullptr) {
      *first_frame = Clock::now();
    }
    press_esc(&peer.dialog);
  });
}

void BM_WarmOpenPeer(benchmark::State& state) {
  const long before = paints().paints();
  for (auto _ : state) {
    open_peer_once();
  }
  state.counters["paints"] =
      benchmark::Counter(double(paints().paints() - before), benchmark::Counter::kAvgIterations);
}

void BM_MonthRepaintPeer(benchmark::State& state) {
  PeerDialog peer;
  peer.calendar->setCurrentPage(kFirstYear, 1);
  long painted = 0;
  const long before_open = paints().paints();
  peer.exec([&] {
    paints().settle(&peer.dialog, before_open);
    const long before = paints().paints();
    int steps = 0;
    for (auto _ : state) {
      const long mark = paints().paints();
      ++steps;
      peer.calendar->setCurrentPage(kFirstYear + steps / 12, steps % 12 + 1);
      paints().settle(&peer.dialog, mark);
    }
    painted = paints().paints() - before;
    press_esc(&peer.dialog);
  });
  state.counters["paints"] =
      benchmark::Counter(double(painted), benchmark::Counter::kAvgIterations);
}

// --- Fresh processes

extern "C" char** environ;

struct ChildOutput {
  bool ok = false;
  std::string text;
  double wall_ms = 0;  // fork to exit, seen by the parent
};

ChildOutput run_child(const std::vector<std::string>& argv_strings,
                      const std::vector<std::string>& env = {}) {
  // Made before fork(): in the copy of a process with threads only
  // async-signal-safe calls are sure not to hang.
  std::vector<char*> argv;
  argv.reserve(argv_strings.size() + 1);
  for (const std::string& a : argv_strings) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  // This process's environment, with `env`'s "NAME=value" entries over it.
  std::vector<char*> envp;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view var = *e;
    bool replaced = false;
    for (const std::string& mine : env) {
      const std::string_view name = std::string_view(mine).substr(0, mine.find('=') + 1);
      replaced = replaced || var.starts_with(name);
    }
    if (!replaced) {
      envp.push_back(*e);
    }
  }
  for (const std::string& mine : env) {
    envp.push_back(const_cast<char*>(mine.c_str()));
  }
  envp.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) {
    fail("pipe");
  }
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    fail("fork");
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(fds[1]);
  ChildOutput out;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
    out.text.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  out.wall_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  out.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return out;
}

// The value of "key=<number>" in a child's output, or -1.
double field(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key + "=");
  if (at == std::string::npos) {
    return -1;
  }
  return std::atof(text.c_str() + at + key.size() + 1);
}

// The child of a cold run: the first open of a fresh process. open_ms counts
// from the application's existence (the runtime's start and the library's load
// included for ours), main_ms from the start of main.
int cold_child(const std::string& side, int argc, char** argv, Clock::time_point main_start) {
  start_application(argc, argv);
  const auto app_ready = Clock::now();
  Clock::time_point frame;
  if (side == "ours") {
    start_runtime();
    open_ours_once(&frame);
  } else if (side == "peer") {
    paints();
    open_peer_once(&frame);
  } else {
    return 2;
  }
  using ms = std::chrono::duration<double, std::milli>;
  std::printf("open_ms=%.3f main_ms=%.3f hwm_kib=%ld\n", ms(frame - app_ready).count(),
              ms(frame - main_start).count(), bench::peak_rss_kib());
  return 0;
}

// --- Reporting

std::vector<Ratio> g_ratios;

void cold_open(const std::string& self) {
  std::vector<double> ours_open, peer_open, ours_main, peer_main, ours_wall, peer_wall, ours_kib,
      peer_kib;
  for (int i = 0; i < kColdRuns; ++i) {
    for (const char* side : {"ours", "peer"}) {
      const ChildOutput out = run_child({self, "--cold", side});
      const double open_ms = field(out.text, "open_ms");
      if (!out.ok || open_ms < 0) {
        std::printf("cold open: the child %s failed; no ratio\n", side);
        return;
      }
      const bool is_ours = side[0] == 'o';
      (is_ours ? ours_open : peer_open).push_back(open_ms);
      (is_ours ? ours_main : peer_main).push_back(field(out.text, "main_ms"));
      (is_ours ? ours_wall : peer_wall).push_back(out.wall_ms);
      (is_ours ? ours_kib : peer_kib).push_back(field(out.text, "hwm_kib"));
    }
  }
  std::printf("cold open, median of %d fresh processes each (ms):\n", kColdRuns);
  std::printf("  application ready -> first frame  ours %7.2f  peer %7.2f\n", median(ours_open),
              median(peer_open));
  std::printf("  start of main     -> first frame  ours %7.2f  peer %7.2f\n", median(ours_main),
              median(peer_main));
  std::printf("  fork -> exit, seen by the parent  ours %7.2f  peer %7.2f\n", median(ours_wall),
              median(peer_wall));
  // Both children are this binary, so this compares the two dialogs alone.
  std::printf("  peak resident size, this binary   ours %5.0f KiB  peer %5.0f KiB\n",
              median(ours_kib), median(peer_kib));
  g_ratios.push_back({"cold_open", ours_open, peer_open, 1.0, "ms"});
}

void peak_memory() {
  const std::string tornel = g_bin_dir + "/Tornel";
  const std::string probe = g_bin_dir + "/libtornel_probe.so";
  const std::string peer = g_bin_dir + "/peer_calendar_widget";
  if (access(tornel.c_str(), X_OK) != 0 || access(probe.c_str(), R_OK) != 0 ||
      access(peer.c_str(), X_OK) != 0) {
    std::printf("peak memory: skipped (build Tornel, tornel_probe and peer_calendar_widget)\n");
    return;
  }
  std::vector<double> ours, theirs;
  for (int i = 0; i < kMemoryRuns; ++i) {
    const ChildOutput t = run_child({tornel}, {"LD_PRELOAD=" + probe});
    const ChildOutput p = run_child({peer});
    const double t_kib = field(t.text, "hwm_kib"), p_kib = field(p.text, "hwm_kib");
    if (!t.ok || !p.ok || t_kib <= 0 || p_kib <= 0) {
      std::printf("peak memory: %s failed; no ratio\n", t.ok && t_kib > 0 ? "the peer" : "Tornel");
      return;
    }
    ours.push_back(t_kib);
    theirs.push_back(p_kib);
  }
  std::printf(
      "peak memory (VmHWM, median of %d): Tornel with the calendar open %.0f KiB, "
      "peer_calendar_widget %.0f KiB\n",
      kMemoryRuns, median(ours), median(theirs));
  g_ratios.push_back({"peak_memory", ours, theirs, 1.0, "KiB"});
}

}  // namespace

int main(int argc, char** argv) {
  const auto main_start = Clock::now();
  if (argc == 3 && std::strcmp(argv[1], "--cold") == 0) {
    return cold_child(argv[2], argc, argv, main_start);
  }
  // --warm-only: the in-process pairs alone, for profiling.
  bool warm_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--warm-only") != 0) {
      continue;
    }
    warm_only = true;
    std::copy(argv + i + 1, argv + argc + 1, argv + i);
    --argc;
    break;
  }

  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    fail("cannot find this binary");
  }
  self[n] = '\0';
  g_bin_dir = std::string(self).substr(0, std::string(self).rfind('/'));

  start_application(argc, argv);
  start_runtime();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return EXIT_FAILURE;
  }

  // The first open of each side loads what later opens reuse: warm means after it.
  open_ours_once();
  open_peer_once();

  // Alternating rounds, so that neither side always runs on a warmer process.
  for (int round = 0; round < kRounds; ++round) {
    benchmark::RegisterBenchmark("warm_open/ours", BM_WarmOpenOurs)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2);
    benchmark::RegisterBenchmark("warm_open/peer", BM_WarmOpenPeer)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.2);
  }
  for (int round = 0; round < kRounds; ++round) {
    benchmark::RegisterBenchmark("month_repaint/ours", BM_MonthRepaintOurs)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kRepaintSteps);
    benchmark::RegisterBenchmark("month_repaint/peer", BM_MonthRepaintPeer)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kRepaintSteps);
  }
  RoundReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const char* name : {"warm_open", "month_repaint"}) {
    Ratio r;
    if (reporter.ratio(name, 0.5, "us", r)) {
      g_ratios.push_back(std::move(r));
    }
  }

  std::printf("\n");
  if (!warm_only) {
    cold_open(self);
    peak_memory();
  }

  std::printf(
      "\nours / peer (QCalendarWidget, Monday first, ISO weeks), median of paired rounds:\n");
  bool all_met = true;
  for (const Ratio& r : g_ratios) {
    const double ratio = r.value();
    const bool met = ratio <= r.goal;
    all_met = all_met && met;
    std::printf("ratio %-13s = %.2f (goal <= %.1f) %-6s  medians: ours %.1f %s, peer %.1f %s\n",
                r.name.c_str(), ratio, r.goal, met ? "met" : "MISSED", median(r.ours), r.unit,
                median(r.peer), r.unit);
  }
  std::printf("%s\n", all_met ? "all goals met" : "some goals missed");
  return EXIT_SUCCESS;
}
