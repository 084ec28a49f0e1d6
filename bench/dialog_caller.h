#pragma once

// What the dialog benchmarks share: the calendar's items as a caller fills
// them, a fixed clock, the paint counter, a window's platform window, and the
// platforms to measure on.

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QGuiApplication>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "frame_watch.h"
#include "platform/src/base/test_hooks.h"
#include "vismarc/calendar_items.h"
#include "vismarc/formrt/runtime.h"
#include "x_server.h"

namespace bench {

[[noreturn]] inline void fail(const char* program, const char* what) {
  std::fprintf(stderr, "%s: %s\n", program, what);
  std::exit(EXIT_FAILURE);
}

// The caller's side of the calendar's items, bound once: `reset` gives a date,
// every switch on, the default place, and a week the dialog must overwrite.
struct CalendarCaller : vismarc::CalendarItems {
  CalendarCaller() { bind_items(); }
  void reset(const char* ddmmyyyy) {
    std::memcpy(fecha_link.bytes().data(), ddmmyyyy, 8);
    std::memcpy(num_sem_link.bytes().data(), "99", 2);  // Esc must write "00"
    for (platform::SharedItem* s : {&btntoday_link, &colsem_link, &time_link, &date_link}) {
      s->bytes()[0] = '1';
    }
    for (platform::SharedInt32* i : {&left_link, &top_link, &width_link, &height_link}) i->set(0);
  }
};

inline CalendarCaller& caller() {
  static CalendarCaller c;
  return c;
}

inline PaintCounter& paints() {
  static PaintCounter counter;
  return counter;
}

// A fixed today, so that every run shows the same months.
inline void fix_clock() {
  platform::Clock c;
  c.today = []() -> std::optional<std::int32_t> { return 20230405; };
  c.time_of_day = []() -> std::optional<std::int32_t> { return 9050700; };
  c.weekday = []() -> std::optional<std::int32_t> { return 3; };
  platform::set_clock(std::move(c));
}

inline QWindow* handle_of(const char* program, QWidget* window) {
  QWindow* handle = window->windowHandle();
  if (handle == nullptr) fail(program, "a window with no platform window");
  return handle;
}

// Runs `program` of Vismarc through run_form; `shown` acts on its window once
// it is on screen and must end it.
inline void run_dialog(const char* bench_name, const char* program,
                       const std::function<void(QWidget*)>& shown) {
  bool ran = false;
  auto previous = platform::detail::set_form_shown_hook([&](QWidget* w) {
    ran = true;
    shown(w);
    if (platform::detail::form_open(w)) {
      platform::detail::end_form_of(w);
      fail(bench_name, "a dialog was still open after its script");
    }
  });
  const int rc = platform::run_form(program, "Vismarc.DLL");
  platform::detail::set_form_shown_hook(std::move(previous));
  if (rc != 0 || !ran) fail(bench_name, "run_form did not show the dialog");
}

// The offscreen platform warns for every dialog the peer shows; the rest of
// Qt's messages pass on.
inline void quiet_offscreen_warnings() {
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text.contains(QLatin1String("propagateSizeHints"))) return;
        if (previous != nullptr) previous(type, context, text);
      });
}

// What a benchmark child does before its QApplication: offscreen unless a
// platform is named, and quiet about the offscreen platform's warnings.
inline void prepare_platform() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  quiet_offscreen_warnings();
}

// The runtime started, the clock fixed, the items bound, the paints counted.
inline void start_runtime() {
  platform::runtime_load();
  fix_clock();
  caller();
  paints();
}

// The peer's calendar, Qt's own widget as the calendar shows a month (Monday
// first, ISO weeks, 5 April 2023 selected), filling `dialog` at the
// calendar's default size.
inline QCalendarWidget* fill_with_peer_calendar(QWidget& dialog) {
  auto* calendar = new QCalendarWidget;
  calendar->setFirstDayOfWeek(Qt::Monday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  calendar->setSelectedDate(QDate(2023, 4, 5));
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(calendar);
  dialog.resize(302, 345);
  return calendar;
}

// What a benchmark child that opens dialogs lives in: its platform prepared,
// its application (kept for the child's life), the runtime started, and
// Google Benchmark's arguments read; arguments_ok() is false when one is not
// Google Benchmark's, which it has said.
class DialogChild {
 public:
  // The platform is chosen before the application is made.
  DialogChild(int& argc, char** argv) : app_((prepare_platform(), argc), argv) {
    platform_ = QGuiApplication::platformName().toStdString();
    start_runtime();
    benchmark::Initialize(&argc, argv);
    arguments_ok_ = !benchmark::ReportUnrecognizedArguments(argc, argv);
  }
  bool arguments_ok() const noexcept { return arguments_ok_; }
  const std::string& platform() const noexcept { return platform_; }

 private:
  QApplication app_;
  std::string platform_;
  bool arguments_ok_ = false;
};

struct Platform {
  std::string name;              // "xvfb" or "offscreen"
  std::vector<std::string> env;  // what the children get
};

// The platforms asked for by `which` ("xvfb", "offscreen" or both): a private
// Xvfb that `x` starts, said so, or offscreen alone when none starts.
inline std::vector<Platform> measured_platforms(XServer& x, std::string& which) {
  std::vector<Platform> platforms;
  if (which != "offscreen") {
    std::string why;
    if (x.start(why)) {
      std::printf("private X server: Xvfb on display %s (no window manager)\n",
                  x.display().c_str());
      platforms.push_back({"xvfb",
                           {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), "WAYLAND_DISPLAY",
                            "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS"}});
    } else {
      std::printf("no private X server: %s; measuring offscreen only\n", why.c_str());
      which = "offscreen";
    }
  }
  if (which != "xvfb") platforms.push_back({"offscreen", {"QT_QPA_PLATFORM=offscreen"}});
  return platforms;
}

}  // namespace bench
