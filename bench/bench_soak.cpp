// Opens and closes each dialog 10,000 times in one process, on a private X
// server (Xvfb) and offscreen, and reads the resident size (VmRSS) after the
// 1st, the 1,000th and the 10,000th close, and the time of every open. Goals:
//
//   - the first 1,000 opens grow the process by less than 1 MiB, and take as
//     long at their end as at their start (the 10th percentile of the CPU time
//     of opens 801 to 1,000 within 10 % of that of opens 2 to 201): nothing
//     piles up per open;
//   - less than 64 KiB of growth from 1,000 to 10,000, that is, no open leaves
//     anything behind once the caches have filled.
//
//   F-CALENDARIO  run_form, first frame, Esc through the window's key path
//                 (NUM-SEM-LINK becomes 00, checked)
//   F-MESES       run_form, first frame, a click on Cancelar through the
//                 window's mouse path (FECHA-LINK as it came, checked)
//   pick_date     the calendar as an application calls it: vismarc::pick_date,
//                 which holds the runtime for the application and gets the kept
//                 dialog; first frame, Esc (std::nullopt, checked)
//   peer          with --peer only: a QDialog holding a QCalendarWidget,
//                 built, exec(), first frame, Esc, destroyed; how much Qt
//                 alone grows the same way (bench/README.md has its figures)
//
// Each close is followed by one pass of the event loop, as a caller's own loop
// gives it, so that what the dialog left to deleteLater() is gone. Without
// --child it runs itself once per platform (--platform=both|xvfb|offscreen)
// and prints both; run it where the build puts it: libVismarc.so lies beside it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "dialog_caller.h"
#include "frame_watch.h"
#include "platform/src/base/test_hooks.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/formrt/shared.h"
#include "vismarc/pick.h"
#include "x_server.h"

namespace {

constexpr int kCycles = 10000;
constexpr std::array<int, 3> kMarks = {1, 1000, 10000};
constexpr long kGoalKib = 64;             // growth from the second mark to the third
constexpr long kFirstThousandKib = 1024;  // growth from the first mark to the second
constexpr int kWindow = 200;              // opens per median of the flatness check
constexpr double kFlatGoal = 1.10;        // the later window's median over the earlier's

[[noreturn]] void fail(const char* what) {
  bench::fail("bench_soak", what);
}

// VmRSS of this process in KiB (0 when /proc cannot tell).
long rss_kib() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return 0;
  }
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) {
      break;
    }
  }
  std::fclose(status);
  return kib;
}

using bench::caller;
using bench::fix_clock;
using bench::paints;

QWindow* handle_of(QWidget* window) {
  return bench::handle_of("bench_soak", window);
}

// Runs `program` through run_form; `shown` acts on its window once it is on
// screen and must end it.
void run(const char* program, const std::function<void(QWidget*)>& shown) {
  bench::run_dialog("bench_soak", program, shown);
}

void open_close_calendar() {
  caller().reset("05042023");
  const long before = paints().paints();
  run("F-CALENDARIO", [&](QWidget* w) {
    paints().settle(w, before);
    QTest::keyClick(handle_of(w), Qt::Key_Escape);
  });
  if (caller().num_sem_link.text() != "00") {
    fail("Esc did not end the calendar through its handler");
  }
}

void open_close_month_picker() {
  caller().reset("15112023");
  const long before = paints().paints();
  run("F-MESES", [&](QWidget* w) {
    paints().settle(w, before);
    // A Box is drawn by its container: no widget of its own, but a geometry
    // in the window's coordinates.
    QObject* cancel = w->findChild<QObject*>(QStringLiteral("Box-BTNCan"));
    if (cancel == nullptr) {
      fail("F-MESES has no Box-BTNCan");
    }
    const QPoint at = cancel->property("geometry").toRect().center();
    QTest::mouseClick(handle_of(w), Qt::LeftButton, {}, at);
  });
  if (caller().fecha_link.text() != "15112023") {
    fail("Cancelar did not end the month picker with its entry");
  }
}

void open_close_pick_date() {
  const long before = paints().paints();
  bool ran = false;
  auto previous = platform::detail::set_form_shown_hook([&](QWidget* w) {
    ran = true;
    paints().settle(w, before);
    QTest::keyClick(handle_of(w), Qt::Key_Escape);
  });
  vismarc::CalendarOptions options;
  options.initial = vismarc::Date{vismarc::Year{2023}, vismarc::Month{4}, vismarc::Day{5}};
  const std::optional<vismarc::PickedDate> picked = vismarc::pick_date(options);
  platform::detail::set_form_shown_hook(std::move(previous));
  if (!ran || picked) {
    fail("Esc did not cancel pick_date");
  }
}

void open_close_peer() {
  const long before = paints().paints();
  QDialog dialog;
  bench::fill_with_peer_calendar(dialog);
  QTimer::singleShot(0, &dialog, [&] {
    paints().settle(&dialog, before);
    QTest::keyClick(handle_of(&dialog), Qt::Key_Escape);
  });
  if (dialog.exec() != QDialog::Rejected) {
    fail("Esc did not reject the QCalendarWidget dialog");
  }
}

double percentile_of(std::vector<double> v, std::size_t percent) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() * percent / 100];
}
double median_of(std::vector<double> v) {
  return percentile_of(std::move(v), 50);
}
constexpr std::size_t kQuick = 10;  // the percentile of the CPU times compared

struct Soak {
  const char* name;
  std::array<long, kMarks.size()> kib{};
  bool has_goal;
  // Opens 2..201 and 801..1,000: the 10th percentile of this thread's CPU time,
  // and the median wall time beside it. A busy machine slows whole stretches
  // of a run, not single opens, and a median of CPU time follows it; the
  // quickest opens of a stretch still show what an open costs.
  double early_us = 0, late_us = 0;
  double early_wall_us = 0, late_wall_us = 0;
  std::vector<double> by_thousand_us{};  // the same percentile of each thousand opens
  long growth() const { return kib[2] - kib[1]; }
};

double thread_cpu_us() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

std::vector<Soak> g_soaks;

void BM_Soak(benchmark::State& state, const char* name, bool has_goal, void (*cycle)()) {
  using Clock = std::chrono::steady_clock;
  Soak soak{name, {}, has_goal};
  // Written through before the first open, so that filling them grows nothing
  // the marks read.
  std::vector<double> open_us(kCycles), open_wall_us(kMarks[1]);
  for (auto _ : state) {
    std::size_t mark = 0;
    for (int i = 1; i <= kCycles; ++i) {
      const auto start = Clock::now();
      const double cpu_start = thread_cpu_us();
      cycle();
      open_us[i - 1] = thread_cpu_us() - cpu_start;
      if (i <= kMarks[1]) {
        open_wall_us[i - 1] =
            std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (i == kMarks[mark]) {
        soak.kib[mark++] = rss_kib();
      }
    }
  }
  // The first open fills the caches; the flatness compares what follows.
  const auto thousandth = open_us.begin() + kMarks[1];
  soak.early_us = percentile_of({open_us.begin() + 1, open_us.begin() + 1 + kWindow}, kQuick);
  soak.late_us = percentile_of({thousandth - kWindow, thousandth}, kQuick);
  for (auto from = open_us.begin(); from != open_us.end(); from += kMarks[1]) {
    soak.by_thousand_us.push_back(percentile_of({from, from + kMarks[1]}, kQuick));
  }
  soak.early_wall_us = median_of({open_wall_us.begin() + 1, open_wall_us.begin() + 1 + kWindow});
  soak.late_wall_us = median_of({open_wall_us.end() - kWindow, open_wall_us.end()});
  for (std::size_t m = 0; m < kMarks.size(); ++m) {
    state.counters["rss_kib_" + std::to_string(kMarks[m])] = double(soak.kib[m]);
  }
  state.counters["growth_kib"] = double(soak.growth());
  state.counters["early_us"] = soak.early_us;
  state.counters["late_us"] = soak.late_us;
  state.SetItemsProcessed(state.iterations() * kCycles);
  g_soaks.push_back(soak);
}

int child_main(int argc, char** argv, bool with_peer) {
  const bench::DialogChild child(argc, argv);
  if (!child.arguments_ok()) return EXIT_FAILURE;
  const std::string& platform = child.platform();
  // One run of 10,000 cycles each: the marks are points of one run, not samples.
  benchmark::RegisterBenchmark("soak/F-CALENDARIO", BM_Soak, "F-CALENDARIO", true,
                               open_close_calendar)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("soak/F-MESES", BM_Soak, "F-MESES", true, open_close_month_picker)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("soak/pick_date", BM_Soak, "pick_date", true, open_close_pick_date)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  if (with_peer) {
    benchmark::RegisterBenchmark("soak/peer", BM_Soak, "QCalendarWidget (peer)", false,
                                 open_close_peer)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf(
      "\n%s: resident size (VmRSS, KiB) after opens 1, 1,000 and 10,000; time per open (us) of "
      "opens 2-201 and 801-1,000, CPU (10th percentile) and wall (median):\n",
      platform.c_str());
  std::printf("  %-24s %9s %9s %9s %9s %9s %9s %9s\n", "", "1", "1,000", "10,000", "CPU 2-",
              "CPU 801-", "wall 2-", "wall 801-");
  for (const Soak& s : g_soaks) {
    std::printf("  %-24s %9ld %9ld %9ld %9.1f %9.1f %9.1f %9.1f\n", s.name, s.kib[0], s.kib[1],
                s.kib[2], s.early_us, s.late_us, s.early_wall_us, s.late_wall_us);
    std::printf("  %-24s CPU us per open, 10th percentile of each thousand:", "");
    for (double us : s.by_thousand_us) {
      std::printf(" %.0f", us);
    }
    std::printf("\n");
    // For the driver: the name without blanks.
    std::string name = s.name;
    name = name.substr(0, name.find(' '));
    std::printf("@soak %s %d %ld %ld %ld %.3f %.3f\n", name.c_str(), s.has_goal ? 1 : 0, s.kib[0],
                s.kib[1], s.kib[2], s.early_us, s.late_us);
  }
  return EXIT_SUCCESS;
}

struct Result {
  bool has_goal = false;
  long kib[3] = {};
  double early_us = 0, late_us = 0;
};

bool judge(bool met, bool& all_met) {
  all_met = all_met && met;
  return met;
}

int driver_main(int argc, char** argv) {
  std::string which = "both";
  std::vector<std::string> passed;  // --peer and the benchmark library's flags
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a.starts_with("--platform=")) {
      which = std::string(a.substr(11));
    } else {
      passed.emplace_back(a);
    }
  }
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) {
    fail("cannot find this binary");
  }
  self[n] = '\0';

  bench::XServer x;
  const std::vector<bench::Platform> platforms = bench::measured_platforms(x, which);

  // dialog -> platform -> result
  std::map<std::string, std::map<std::string, Result>> results;
  for (const auto& [platform, env] : platforms) {
    std::printf("\n=== %s\n", platform.c_str());
    std::vector<std::string> args{self, "--child"};
    args.insert(args.end(), passed.begin(), passed.end());
    const bench::ChildOutput out = bench::run_child(args, env, bench::Output::kEchoed);
    if (!out.ok) {
      std::printf("the soak failed on %s\n", platform.c_str());
      continue;
    }
    for (std::size_t at = out.text.find("@soak "); at != std::string::npos;
         at = out.text.find("@soak ", at + 1)) {
      char name[64];
      int has_goal = 0;
      Result r;
      if (std::sscanf(out.text.c_str() + at, "@soak %63s %d %ld %ld %ld %lf %lf", name, &has_goal,
                      &r.kib[0], &r.kib[1], &r.kib[2], &r.early_us, &r.late_us) == 7) {
        r.has_goal = has_goal != 0;
        results[name][platform] = r;
      }
    }
  }

  std::printf(
      "\nper platform: growth 1 -> 1,000 (goal < %ld KiB), CPU time per open late / early "
      "(goal <= %.2f), growth 1,000 -> 10,000 (goal < %ld KiB)\n",
      kFirstThousandKib, kFlatGoal, kGoalKib);
  bool all_met = true;
  for (const auto& [dialog, by_platform] : results) {
    for (const auto& [platform, r] : by_platform) {
      const long first = r.kib[1] - r.kib[0], later = r.kib[2] - r.kib[1];
      const double flat = r.early_us > 0 ? r.late_us / r.early_us : 0;
      std::printf("  %-14s %-10s %+6ld KiB %-7s %5.2f %-7s %+6ld KiB %s\n", dialog.c_str(),
                  platform.c_str(), first,
                  !r.has_goal                                 ? ""
                  : judge(first < kFirstThousandKib, all_met) ? "met"
                                                              : "MISSED",
                  flat,
                  !r.has_goal                         ? ""
                  : judge(flat <= kFlatGoal, all_met) ? "met"
                                                      : "MISSED",
                  later,
                  !r.has_goal                        ? "(no goal)"
                  : judge(later < kGoalKib, all_met) ? "met"
                                                     : "MISSED");
    }
  }
  std::printf("%s\n", all_met ? "all goals met" : "some goals missed");
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--child") == 0) {
    std::copy(argv + 2, argv + argc + 1, argv + 1);
    --argc;
    bool with_peer = false;
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--peer") == 0) {
        with_peer = true;
        std::copy(argv + i + 1, argv + argc + 1, argv + i);
        --argc;
        break;
      }
    }
    return child_main(argc, argv, with_peer);
  }
  return driver_main(argc, argv);
}
