// An ordinary Qt application that uses Vismarc's calendar: its button's click
// opens the calendar through pick_date() over the window, as an application
// author writes it from the Qt header. peer_pick_app is the same application
// with a QCalendarWidget dialog. Both are started fresh by bench_dialog, which
// clicks the button through the click probe it preloads.

#include <vismarc/qt_pick.h>

#include "pick_app_window.h"

int main(int argc, char** argv) {
  return run_pick_app(
      argc, argv, [](QWidget& window, QDate date) { return vismarc::pick_date(&window, date); });
}
