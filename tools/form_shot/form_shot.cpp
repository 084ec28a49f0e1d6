// form_shot PROGRAM OUT.png [WIDTHxHEIGHT]
//
// Runs one form through the runtime, offscreen, and writes its window to a PNG:
// DEMOCAL as the main form it is linked into this tool, F-CALENDARIO and F-MESES
// through run_form from Vismarc. The clock is fixed and each dialog gets the same
// shared items on every run, so the images change only when the forms do. A
// size given opens a dialog at that size (WIDTH-LINK, HEIGHT-LINK) instead of
// its designed one.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include "demo/democal.h"
#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/formrt/shared.h"

namespace {

constexpr std::int32_t kToday = 20230405;
constexpr std::int32_t kTimeOfDay = 9050700;
constexpr std::int32_t kWednesday = 3;
constexpr int kGiveUpMs = 10000;
constexpr int kClockTickMs = 1100;

void put(std::string_view name, std::string_view chars) {
  platform::SharedItem item{name, chars.size()};
  item.bind();
  std::memcpy(item.bytes().data(), chars.data(), chars.size());
}

void put_int(std::string_view name, std::int32_t v) {
  platform::SharedInt32 item{name};
  item.bind();
  item.set(v);
}

// The calendar with everything it can show: "Hoy", the week column, the clock
// and the date line, at its designed size.
struct Size {
  std::int32_t width = 0, height = 0;  // 0: the designed size
};

void put_place(Size size) {
  put_int("LEFT-LINK", 0);
  put_int("TOP-LINK", 0);
  put_int("WIDTH-LINK", size.width);
  put_int("HEIGHT-LINK", size.height);
}

void prepare_calendar(Size size) {
  put("FECHA-LINK", "05042023");
  for (const char* name : {"BTNTODAY-LINK", "COLSEM-LINK", "TIME-LINK", "DATE-LINK"}) {
    put(name, "1");
  }
  put_place(size);
}

void prepare_month_picker(Size size) {
  put("FECHA-LINK", "00042023");
  put_place(size);
}

// "300x300"; nothing for anything else.
std::optional<Size> parse_size(const char* text) {
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(text, "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0) return std::nullopt;
  return Size{w, h};
}

QWidget* shown_form() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) {
      return w;
    }
  }
  return nullptr;
}

// Polls the event loop of the running form until its window is on screen, lets it
// paint, saves it and closes it, which ends the form. `settle_ms` lets the form's
// timers run first: the calendar's clock shows nothing before its first tick.
void shoot_when_shown(const QString& out, int settle_ms, bool& saved) {
  auto* timer = new QTimer(qApp);
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(timer, &QTimer::timeout, [timer, started, out, settle_ms, &saved] {
    QWidget* w = shown_form();
    if (w == nullptr && started->elapsed() < kGiveUpMs) return;
    timer->stop();
    timer->deleteLater();
    if (w == nullptr) {
      std::fprintf(stderr, "form_shot: no window appeared\n");
      // Closing ends the form, shown or not, so that the tool does not wait forever.
      for (QWidget* top : QApplication::topLevelWidgets()) top->close();
      return;
    }
    QElapsedTimer settling;
    settling.start();
    do {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (settling.elapsed() < settle_ms);
    // No text cursor in the picture.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QApplication::processEvents();
    saved = w->grab().toImage().save(out, "PNG");
    if (!saved) std::fprintf(stderr, "form_shot: cannot write %s\n", qPrintable(out));
    w->close();
  });
  timer->start(50);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Size> size = argc == 4 ? parse_size(argv[3]) : Size{};
  if ((argc != 3 && argc != 4) || !size) {
    std::fprintf(stderr, "usage: form_shot DEMOCAL|F-CALENDARIO|F-MESES OUT.png [WIDTHxHEIGHT]\n");
    return 2;
  }
  const std::string_view program = argv[1];
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  QApplication app(argc, argv);
  platform::runtime_load();
  platform::Clock clock;
  clock.today = [] { return std::optional<std::int32_t>(kToday); };
  clock.time_of_day = [] { return std::optional<std::int32_t>(kTimeOfDay); };
  clock.weekday = [] { return std::optional<std::int32_t>(kWednesday); };
  platform::set_clock(clock);

  bool saved = false;
  int rc = 0;
  if (program == "DEMOCAL") {
    platform::set_main_program("DEMOCAL");
    shoot_when_shown(QString::fromLocal8Bit(argv[2]), 0, saved);
    rc = platform::run_main_form("DEMOCAL", demo::democal_entry(), form_resources());
  } else if (program == demo::kCalendarProgram || program == demo::kMonthProgram) {
    if (program == demo::kCalendarProgram) {
      prepare_calendar(*size);
    } else {
      prepare_month_picker(*size);
    }
    shoot_when_shown(QString::fromLocal8Bit(argv[2]),
                     program == demo::kCalendarProgram ? kClockTickMs : 0, saved);
    rc = platform::run_form(program, demo::kLibrary);
  } else {
    std::fprintf(stderr, "form_shot: unknown form %s\n", argv[1]);
    return 2;
  }
  platform::runtime_unload();
  return rc == 0 && saved ? 0 : 1;
}
