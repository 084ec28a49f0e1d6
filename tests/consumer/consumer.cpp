// Picks a date through vismarc::pick_date in a program of its own: "pick"
// double-clicks 5 April 2023 with the mouse, "cancel" presses Esc. Prints what
// came back and exits 0 when it is what that input gives.

#include <vismarc/pick.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <string_view>

namespace {

QWidget* open_calendar() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "F-CALENDARIO" && w->isVisible()) return w;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool pick = argc > 1 && std::string_view(argv[1]) == "pick";
  // Acts on the dialog once it is up, from the dialog's own event loop.
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* dialog = open_calendar();
    if (dialog == nullptr) return;
    timer.stop();
    QWindow* window = dialog->windowHandle();
    if (pick) {
      // A day box is drawn by its grid: its place in the window is its geometry.
      const QObject* day = dialog->findChild<QObject*>("Box-F2(3)");
      const QPoint at = day->property("geometry").toRect().center();
      QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    } else {
      QTest::keyClick(window, Qt::Key_Escape);
    }
  });
  timer.start(20);

  vismarc::CalendarOptions options;
  options.initial = vismarc::Date{vismarc::Year{2023}, vismarc::Month{4}, vismarc::Day{5}};
  const auto picked = vismarc::pick_date(options);
  if (!picked) {
    std::puts("cancelled");
    return pick ? 1 : 0;
  }
  std::printf("%04d-%02d-%02d week %d\n", int(picked->date.year()), int(picked->date.month()),
              int(picked->date.day()), int(picked->week));
  return pick && picked->date == *options.initial && int(picked->week) == 14 ? 0 : 1;
}
