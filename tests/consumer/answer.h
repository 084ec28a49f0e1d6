// Answers the calendar from inside the program once it is up, from the
// dialog's own event loop: "pick" double-clicks 5 April 2023 (the calendar
// opened on that month) with the mouse, "cancel" presses Esc.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(CONSUMER_CPLUSPLUS) && __cplusplus != CONSUMER_CPLUSPLUS
#error "built with another C++ standard than asked: a target of Vismarc raised it"
#endif

inline QWidget* open_calendar() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "F-CALENDARIO" && w->isVisible()) return w;
  }
  return nullptr;
}

// Polls for the dialog on `timer` and answers it once.
inline void answer_calendar(QTimer& timer, bool pick) {
  QObject::connect(&timer, &QTimer::timeout, [&timer, pick] {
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
}
