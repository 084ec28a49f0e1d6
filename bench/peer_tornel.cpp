// The peer of the peak-memory comparison: the least a program needs to show a
// QCalendarWidget (Monday first, ISO week numbers) at the calendar dialog's
// default size. Once its first frame is painted it prints its peak resident
// size ("hwm_kib=<n>") and exits.

#include <QApplication>
#include <QCalendarWidget>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "frame_watch.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication app(argc, argv);
  bench::PaintCounter paints;
  QCalendarWidget calendar;
  calendar.setFirstDayOfWeek(Qt::Monday);
  calendar.setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
  calendar.resize(302, 345);
  calendar.show();
  QTimer::singleShot(0, &calendar, [&] {
    paints.settle(&calendar, 0);
    std::printf("hwm_kib=%ld\n", bench::peak_rss_kib());
    bench::dump_smaps_if_asked();
    app.quit();
  });
  return app.exec();
}
