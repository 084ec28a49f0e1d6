// The calendar dialog against a QCalendarWidget (Monday first, ISO week
// numbers) in a modal dialog, both offscreen:
//   open   RunForm("F-CALENDARIO") to its first frame and closed, warm;
//   repaint  the grid of the next month, frame included;
//   cold   the same open in a fresh process, start to exit;
//   memory the peak resident size of a caller with the calendar open.
// The pairs run alternately, several rounds each; the ratios use the fastest
// round of each side.
//
// Run from the build's bin folder, where libVismarc.so lies.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/shared.h"
#include "platform/src/test_hooks.h"

namespace {

constexpr int kRounds = 3;
constexpr int kColdRuns = 7;

const char* g_self = nullptr;  // argv[0], for the cold runs

// The caller's items, as Tornel sets them: no date, everything shown.
struct Caller {
  platform::SharedItem dia_sem{"DIA-SEM-LINK", 1};
  platform::SharedItem fecha{"FECHA-LINK", 8};
  platform::SharedItem num_sem{"NUM-SEM-LINK", 2};
  platform::SharedInt32 left{"LEFT-LINK"}, top{"TOP-LINK"}, width{"WIDTH-LINK"},
      height{"HEIGHT-LINK"};
  platform::SharedItem btntoday{"BTNTODAY-LINK", 1}, colsem{"COLSEM-LINK", 1}, time{"TIME-LINK", 1},
      date{"DATE-LINK", 1};

  Caller() {
    for (platform::SharedItem* i : {&dia_sem, &fecha, &num_sem, &btntoday, &colsem, &time, &date})
      i->bind();
    for (platform::SharedInt32* i : {&left, &top, &width, &height}) i->bind();
  }
  void reset() {
    std::memcpy(fecha.bytes().data(), "22090000", 8);
    btntoday.bytes()[0] = colsem.bytes()[0] = '1';
    time.bytes()[0] = date.bytes()[0] = '0';
    left.set(0);
    top.set(0);
    width.set(0);
    height.set(0);
  }
};

Caller& caller() {
  static Caller c;
  return c;
}

void start_runtime(int& argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  new QApplication(argc, argv);
  platform::runtime_load();
}

// Opens the calendar, runs `shown` on its window once it is on screen, and
// returns when the dialog has ended; `shown` must end it.
void with_calendar(const std::function<void(QWidget*)>& shown) {
  caller().reset();
  auto previous = platform::detail::set_form_shown_hook(shown);
  if (platform::run_form("F-CALENDARIO", "Vismarc.DLL") != 0) std::abort();
  platform::detail::set_form_shown_hook(std::move(previous));
}

void open_vismarc_once() {
  with_calendar([](QWidget* w) {
    w->repaint();
    platform::detail::end_form_of(w);
  });
}

struct PeerDialog {
  QDialog dialog;
  QCalendarWidget* calendar;
  PeerDialog() : calendar(new QCalendarWidget) {
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    calendar->setGridVisible(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    dialog.resize(302, 345);
  }
};

// The peer in the same shape: built, shown modally, first frame, closed.
void open_peer_once() {
  PeerDialog peer;
  QTimer::singleShot(0, &peer.dialog, [&] {
    peer.dialog.repaint();
    peer.dialog.done(0);
  });
  peer.dialog.exec();
}

void BM_Open_Vismarc(benchmark::State& state) {
  for (auto _ : state) open_vismarc_once();
}

void BM_Open_QCalendar(benchmark::State& state) {
  for (auto _ : state) open_peer_once();
}

// The dialog's own Refresh paints the frame at the end of every repaint.
void BM_Repaint_Vismarc(benchmark::State& state) {
  with_calendar([&](QWidget* w) {
    for (auto _ : state) {
      platform::EventArgs args;
      platform::detail::raise_event(w, "Box-PageRight", platform::Event::Click, args);
    }
    platform::detail::end_form_of(w);
  });
}

void BM_Repaint_QCalendar(benchmark::State& state) {
  PeerDialog peer;
  QTimer::singleShot(0, &peer.dialog, [&] {
    for (auto _ : state) {
      peer.calendar->showNextMonth();
      peer.dialog.repaint();
    }
    peer.dialog.done(0);
  });
  peer.dialog.exec();
}

// --- A fresh process per run: the child opens once and exits.

// The peak resident size of this process image (not the forking parent's).
long own_peak_kib() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(status);
  return kib;
}

// Writes its peak size to fd 3 for the parent.
int child_main(const std::string& mode, int argc, char** argv) {
  start_runtime(argc, argv);
  if (mode == "vismarc") {
    open_vismarc_once();
  } else {
    open_peer_once();
  }
  const long kib = own_peak_kib();
  if (write(3, &kib, sizeof kib) != sizeof kib) return 1;
  return 0;
}

struct ChildResult {
  double seconds;
  long peak_kib;
};

ChildResult run_child(const char* mode) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) std::exit(EXIT_FAILURE);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fds[1], 3);
    execl(g_self, g_self, "--child", mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "child %s failed\n", mode);
    std::exit(EXIT_FAILURE);
  }
  long kib = 0;
  if (read(pipe_fds[0], &kib, sizeof kib) != sizeof kib) kib = 0;
  close(pipe_fds[0]);
  return {seconds, kib};
}

// Keeps each run's time per iteration, the fastest of its rounds.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      const std::string name = run.run_name.function_name;
      const double t = run.GetAdjustedRealTime();
      auto [it, fresh] = real_ns_.emplace(name, t);
      if (!fresh) it->second = std::min(it->second, t);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void print_ratio(const std::string& what, double goal) const {
    const auto v = real_ns_.find("BM_" + what + "_Vismarc");
    const auto q = real_ns_.find("BM_" + what + "_QCalendar");
    if (v == real_ns_.end() || q == real_ns_.end() || q->second <= 0) return;
    report(what + " (warm)", v->second / q->second, goal);
  }

  static void report(const std::string& what, double ratio, double goal) {
    std::printf("%-16s Vismarc / QCalendarWidget = %.2f  (goal <= %.2f) %s\n", what.c_str(), ratio,
                goal, ratio <= goal ? "met" : "MISSED");
  }

 private:
  std::map<std::string, double> real_ns_;
};

void cold_and_memory() {
  std::vector<ChildResult> vismarc, peer;
  for (int i = 0; i < kColdRuns; ++i) {
    vismarc.push_back(run_child("vismarc"));
    peer.push_back(run_child("qcalendar"));
  }
  auto median = [](std::vector<ChildResult> v, auto field) {
    std::sort(v.begin(), v.end(),
              [&](const auto& a, const auto& b) { return field(a) < field(b); });
    return field(v[v.size() / 2]);
  };
  const auto seconds = [](const ChildResult& r) { return r.seconds; };
  const auto peak = [](const ChildResult& r) { return static_cast<double>(r.peak_kib); };
  const double vs = median(vismarc, seconds), ps = median(peer, seconds);
  const double vm = median(vismarc, peak), pm = median(peer, peak);
  std::printf("cold open: Vismarc %.1f ms, QCalendarWidget %.1f ms (median of %d)\n", vs * 1e3,
              ps * 1e3, kColdRuns);
  RatioReporter::report("Open (cold)", vs / ps, 1.0);
  std::printf("peak memory: caller with the calendar open %.0f KiB, QCalendarWidget %.0f KiB\n", vm,
              pm);
  RatioReporter::report("Memory", vm / pm, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
  g_self = argv[0];
  if (argc == 3 && std::strcmp(argv[1], "--child") == 0) return child_main(argv[2], argc, argv);

  start_runtime(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  // Alternating, so that neither side always runs on a warmer process.
  for (int round = 0; round < kRounds; ++round) {
    benchmark::RegisterBenchmark("BM_Open_Vismarc", BM_Open_Vismarc)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Open_QCalendar", BM_Open_QCalendar)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Repaint_Vismarc", BM_Repaint_Vismarc)->UseRealTime();
    benchmark::RegisterBenchmark("BM_Repaint_QCalendar", BM_Repaint_QCalendar)->UseRealTime();
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\n");
  reporter.print_ratio("Open", 0.5);
  reporter.print_ratio("Repaint", 0.5);
  cold_and_memory();
  return EXIT_SUCCESS;
}
