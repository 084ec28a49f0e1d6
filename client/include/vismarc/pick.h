#pragma once

// Vismarc's two dialogs as functions: pick_date() opens the calendar and
// returns the day the user double-clicked, pick_month() opens the month picker
// and returns the month and year chosen. Each returns std::nullopt when the user
// cancelled. No Qt type and no shared item shows here: the functions fill the
// dialogs' items, run them through the form runtime and read the items back.
//
//   #include <vismarc/pick.h>
//
//   vismarc::CalendarOptions options;
//   options.initial = engine::Date{engine::Year{2023}, engine::Month{4}, engine::Day{5}};
//   if (const auto picked = vismarc::pick_date(options)) {
//     // picked->date, and picked->week: its ISO 8601 week (14 for 5 April 2023)
//   }
//
// A program without a QApplication gets one at its first call, which lasts
// until vismarc::shutdown() or the end of the process; a Qt program's own
// QApplication is used as it is. Either way the dialog is kept, hidden,
// between calls, so every call after the first opens at once. Calls block
// until the dialog has closed, as a modal dialog's exec() does, and come from
// the thread that runs the application's event loop (the first call's thread
// when Vismarc made the application), one at a time. <vismarc/qt_pick.h> adds
// the same call for Qt programs in Qt's types, placed over a parent widget.
//
// Bad input is a vismarc::Error thrown before any window opens: a date that
// ok() refuses (month 13, day 0, 31 April), a year outside what the dialog
// shows, a negative size. The calendar shows the years 1700 to 2300, those its
// weekday rule covers; the month picker only moves digits, and shows any year
// its four digits hold, 1 to 9999. A call that cannot run now is an Error too:
// load_failed when there is no display, no platform plugin for it, an
// application that cannot show widgets (a QCoreApplication) or no Vismarc
// (libVismarc.so neither beside the runtime nor in its vismarc/ folder), after
// the runtime has reported why; wrong_thread from another thread; busy while a
// dialog is open (a second thread's call, or the caller's own code run inside
// the dialog). The process goes on, and so does an open dialog.
//
// This header and <vismarc/qt_pick.h> are standard C++17.

#include <vismarc/date.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#if defined(_WIN32)
#if defined(VISMARC_CLIENT_BUILDING)
#define VISMARC_CLIENT_API __declspec(dllexport)
#else
#define VISMARC_CLIENT_API __declspec(dllimport)
#endif
#else
#define VISMARC_CLIENT_API __attribute__((visibility("default")))
#endif

namespace vismarc {

using engine::Date;
using engine::Day;
using engine::IsoWeek;
using engine::Month;
using engine::Year;
using engine::YearMonth;

// A rectangle on the screen, in the runtime's units (device-independent pixels).
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where a dialog opens. Whatever is asked, the window lies wholly inside the
// available area of its screen: a place near an edge moves it in.
struct At {  // its top-left corner here; a 0 takes the dialog's default, 400
  int left = 0;
  int top = 0;
};
struct CentredOn {  // centred on this rectangle (a parent window, say)
  Rect rect;
};
struct Below {  // its left edge at the rectangle's, just under it (a field's drop-down)
  Rect rect;
};
using Placement = std::variant<std::monostate, At, CentredOn, Below>;  // monostate: 400, 400

// A dialog's size; 0 for a side takes the designed one (302 by 345). A size
// smaller than designed shrinks the whole dialog to fit.
struct Size {
  int width = 0;
  int height = 0;
};

struct CalendarOptions {
  std::optional<Date> initial;  // the date marked and its month shown, 1700 to 2300; none: today
  Placement where;
  Size size;
  bool week_column = true;   // the ISO week of each row
  bool today_button = true;  // "Hoy"
  bool clock = false;        // a running clock
  bool date_line = false;    // today's date written out
  // The native id of a window of this program that the dialog stays above
  // (QWidget::winId()); 0 for none.
  std::uintptr_t owner_window = 0;
  // Keyboard mode: the focus opens on the marked day and moves with it; the
  // arrows move a day or a week, Page Up and Down a month (with Shift a year),
  // Home and End to the month's ends, Return or Space picks, Tab moves between
  // the month arrows, the title, the grid and "Hoy". false: no key but Esc.
  bool keyboard = true;
};

struct PickedDate {
  Date date;
  IsoWeek week;  // ISO 8601 week of `date`: 1 to 53
  friend bool operator==(const PickedDate& a, const PickedDate& b) noexcept {
    return a.date == b.date && a.week == b.week;
  }
  friend bool operator!=(const PickedDate& a, const PickedDate& b) noexcept { return !(a == b); }
};

struct MonthOptions {
  // The month marked and the year shown, 1 to 9999; none: this month.
  std::optional<YearMonth> initial;
  Placement where;
  Size size;
  std::uintptr_t owner_window = 0;  // as CalendarOptions::owner_window
  // Keyboard mode: the arrows select a month, Page Up and Down step the year,
  // Return is "Aceptar" and Esc "Cancelar". false: no key at all.
  bool keyboard = true;
};

enum class ErrorCode : int {
  bad_input = -1,     // an option the dialog cannot take; nothing was opened
  load_failed = -2,   // the dialog could not be run (Vismarc not found, no display, say)
  wrong_thread = -3,  // called from a thread other than the application's; nothing was opened
  busy = -4,          // a dialog is open already; nothing was opened, and it goes on
};

class VISMARC_CLIENT_API Error : public std::runtime_error {
 public:
  Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  ErrorCode code() const noexcept { return code_; }

 private:
  ErrorCode code_;
};

// Opens the calendar; the day the user double-clicked and its week, or
// std::nullopt after Esc or a close request. Throws Error as above.
VISMARC_CLIENT_API std::optional<PickedDate> pick_date(const CalendarOptions& options = {});

// Opens the month picker; the month and year shown when the user chose
// "Aceptar", or std::nullopt for "Cancelar". A close request (Alt+F4) leaves
// what the dialog leaves then, the month and year last chosen, and so returns
// them. The year is the dialog's four digits: stepping past 9999 gives year 0,
// which ok() refuses. Throws Error as above.
VISMARC_CLIENT_API std::optional<YearMonth> pick_month(const MonthOptions& options = {});

// Ends what the first call set up for the program: the dialogs kept for the
// next call and, in a program without a QApplication of its own, the one made
// for it (the next call makes another). Without it they last until the
// program's QApplication goes, or the process ends. Throws Error busy while a
// dialog is open, wrong_thread from another thread.
VISMARC_CLIENT_API void shutdown();

// Where a dialog of `size` (0s: the designed size) opens for `where`: the
// top-left corner the dialog is asked for, before the window is kept on the
// screen. A corner past the range of an int is that range's nearest end:
// Below{{0, INT_MAX, 10, 20}} asks for top INT_MAX, not a wrapped negative.
VISMARC_CLIENT_API At place(const Placement& where, Size size);

}  // namespace vismarc
