// Opens and closes each dialog 10,000 times in one process, offscreen, and
// reads the resident size (VmRSS) after the 1st, the 1,000th and the 10,000th
// close. Goal: less than 64 KiB of growth from 1,000 to 10,000, that is, no
// open leaves anything behind once the caches have filled.
//
//   F-CALENDARIO  run_form, first frame, Esc through the window's key path
//                 (NUM-SEM-LINK becomes 00, checked)
//   F-MESES       run_form, first frame, a click on Cancelar through the
//                 window's mouse path (FECHA-LINK as it came, checked)
//   peer          with --peer only: a QDialog holding a QCalendarWidget,
//                 built, exec(), first frame, Esc, destroyed; how much Qt
//                 alone grows the same way (bench/README.md has its figures)
//
// Each close is followed by one pass of the event loop, as a caller's own loop
// gives it, so that what the dialog left to deleteLater() is gone. Run it
// where the build puts it: libVismarc.so lies beside it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame_watch.h"
#include "platform/runtime.h"
#include "platform/shared.h"
#include "platform/src/test_hooks.h"

namespace {

constexpr int kCycles = 10000;
constexpr std::array<int, 3> kMarks = {1, 1000, 10000};
constexpr long kGoalKib = 64;  // growth from the second mark to the third

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "bench_soak: %s\n", what);
  std::exit(EXIT_FAILURE);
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

// The caller's side of both dialogs' items (the month picker uses five of them).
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

void fix_clock() {
  platform::Clock c;
  c.today = []() -> std::optional<std::int32_t> { return 20230405; };
  c.time_of_day = []() -> std::optional<std::int32_t> { return 9050700; };
  c.weekday = []() -> std::optional<std::int32_t> { return 3; };
  platform::set_clock(std::move(c));
}

QWindow* handle_of(QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr) {
    fail("a window with no platform window");
  }
  return handle;
}

// Runs `program` through run_form; `shown` acts on its window once it is on
// screen and must end it.
void run(const char* program, const std::function<void(QWidget*)>& shown) {
  bool ran = false;
  auto previous = platform::detail::set_form_shown_hook([&](QWidget* w) {
    ran = true;
    shown(w);
    if (platform::detail::form_open(w)) {
      platform::detail::end_form_of(w);
      fail("a dialog was still open after its script");
    }
  });
  const int rc = platform::run_form(program, "Vismarc.DLL");
  platform::detail::set_form_shown_hook(std::move(previous));
  if (rc != 0 || !ran) {
    fail("run_form did not show the dialog");
  }
}

void open_close_calendar() {
  caller().reset("05042023");
  const long before = paints().paints();
  run("F-CALENDARIO", [&](QWidget* w) {
    paints().settle(w, before);
    QTest::keyClick(handle_of(w), Qt::Key_Escape);
  });
  if (caller().num_sem.text() != "00") {
    fail("Esc did not end the calendar through its handler");
  }
}

void open_close_month_picker() {
  caller().reset("15112023");
  const long before = paints().paints();
  run("F-MESES", [&](QWidget* w) {
    paints().settle(w, before);
    auto* cancel = w->findChild<QWidget*>(QStringLiteral("Box-BTNCan"));
    if (cancel == nullptr) {
      fail("F-MESES has no Box-BTNCan");
    }
    QTest::mouseClick(handle_of(w), Qt::LeftButton, {}, cancel->mapTo(w, cancel->rect().center()));
  });
  if (caller().fecha.text() != "15112023") {
    fail("Cancelar did not end the month picker with its entry");
  }
}

void open_close_peer() {
  const long before = paints().paints();
  QDialog dialog;
  auto* calendar = new QCalendarWidget;
  calendar->setFirstDayOfWeek(Qt::Monday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  calendar->setSelectedDate(QDate(2023, 4, 5));
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(calendar);
  dialog.resize(302, 345);
  QTimer::singleShot(0, &dialog, [&] {
    paints().settle(&dialog, before);
    QTest::keyClick(handle_of(&dialog), Qt::Key_Escape);
  });
  if (dialog.exec() != QDialog::Rejected) {
    fail("Esc did not reject the QCalendarWidget dialog");
  }
}

struct Soak {
  const char* name;
  std::array<long, kMarks.size()> kib{};
  bool has_goal;
  long growth() const { return kib[2] - kib[1]; }
};

std::vector<Soak> g_soaks;

void BM_Soak(benchmark::State& state, const char* name, bool has_goal, void (*cycle)()) {
  Soak soak{name, {}, has_goal};
  for (auto _ : state) {
    std::size_t mark = 0;
    for (int i = 1; i <= kCycles; ++i) {
      cycle();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      if (i == kMarks[mark]) {
        soak.kib[mark++] = rss_kib();
      }
    }
  }
  for (std::size_t m = 0; m < kMarks.size(); ++m) {
    state.counters["rss_kib_" + std::to_string(kMarks[m])] = double(soak.kib[m]);
  }
  state.counters["growth_kib"] = double(soak.growth());
  state.SetItemsProcessed(state.iterations() * kCycles);
  g_soaks.push_back(soak);
}

QtMessageHandler g_previous_handler = nullptr;

// The offscreen platform says so for every dialog the peer shows.
void quiet_offscreen(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.contains(QLatin1String("propagateSizeHints"))) {
    return;
  }
  if (g_previous_handler != nullptr) {
    g_previous_handler(type, context, text);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool with_peer = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--peer") == 0) {
      with_peer = true;
      std::copy(argv + i + 1, argv + argc + 1, argv + i);
      --argc;
      break;
    }
  }
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  g_previous_handler = qInstallMessageHandler(quiet_offscreen);
  QApplication app(argc, argv);
  platform::runtime_load();
  fix_clock();
  caller();
  paints();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return EXIT_FAILURE;
  }
  // One run of 10,000 cycles each: the marks are points of one run, not samples.
  benchmark::RegisterBenchmark("soak/F-CALENDARIO", BM_Soak, "F-CALENDARIO", true,
                               open_close_calendar)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RegisterBenchmark("soak/F-MESES", BM_Soak, "F-MESES", true, open_close_month_picker)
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

  std::printf("\nresident size (VmRSS, KiB) after opens and closes, %d of each in this process:\n",
              kCycles);
  std::printf("  %-24s %9s %9s %9s   growth 1,000 -> 10,000\n", "", "1", "1,000", "10,000");
  bool all_met = true;
  for (const Soak& s : g_soaks) {
    const bool met = s.growth() < kGoalKib;
    all_met = all_met && (met || !s.has_goal);
    std::printf("  %-24s %9ld %9ld %9ld   %+6ld KiB", s.name, s.kib[0], s.kib[1], s.kib[2],
                s.growth());
    if (s.has_goal) {
      std::printf(" (goal < %ld KiB) %s\n", kGoalKib, met ? "met" : "MISSED");
    } else {
      std::printf(" (no goal)\n");
    }
  }
  std::printf("%s\n", all_met ? "all goals met" : "some goals missed");
  return EXIT_SUCCESS;
}
