// A Qt application of its own that opens the calendar over its window as soon
// as it starts, through <vismarc/qt_pick.h>; prints the day picked,
// "cancelled" or the error. The screen-reader tests start it as an
// application that is not ours.

#include <vismarc/qt_pick.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Aplicación");
  window.resize(400, 300);
  window.show();
  int status = 0;
  QTimer::singleShot(0, &window, [&] {
    try {
      const std::optional<QDate> picked = vismarc::pick_date(&window, QDate());
      std::puts(picked ? qPrintable(picked->toString(Qt::ISODate)) : "cancelled");
    } catch (const vismarc::Error& e) {
      std::fprintf(stderr, "%s\n", e.what());
      status = 1;
    }
    app.quit();
  });
  app.exec();
  return status;
}
