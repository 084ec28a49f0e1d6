// Picks a date through vismarc::pick_date in a program of its own: "pick"
// double-clicks 5 April 2023 with the mouse, "cancel" presses Esc. Prints what
// came back and exits 0 when it is what that input gives.

#include <vismarc/pick.h>

#include <cstdio>
#include <string_view>

#include "answer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool pick = argc > 1 && std::string_view(argv[1]) == "pick";
  QTimer timer;
  answer_calendar(timer, pick);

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
