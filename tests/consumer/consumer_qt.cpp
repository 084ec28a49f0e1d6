// A Qt program that picks a date through <vismarc/qt_pick.h> over a window of
// its own, linking Vismarc::qt alone: "pick" and "cancel" as in consumer.cpp.
// Prints the day and its ISO week, or "cancelled".

#include <vismarc/qt_pick.h>

#include <QDate>
#include <QWidget>
#include <cstdio>
#include <string_view>

#include "answer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool pick = argc > 1 && std::string_view(argv[1]) == "pick";
  QWidget window;
  window.resize(400, 300);
  window.show();
  QTimer timer;
  answer_calendar(timer, pick);

  const std::optional<QDate> picked = vismarc::pick_date(&window, QDate(2023, 4, 5));
  if (!picked) {
    std::puts("cancelled");
    return pick ? 1 : 0;
  }
  std::printf("%s week %d\n", picked->toString(Qt::ISODate).toLatin1().constData(),
              picked->weekNumber());
  return pick && *picked == QDate(2023, 4, 5) ? 0 : 1;
}
