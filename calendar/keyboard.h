#pragma once

// Keyboard mode of F-CALENDARIO, which a caller asks for with "S" in
// TECLADO-LINK; without it the dialog takes no key but Esc, as the raw
// protocol says, and the focus stays on the date field.
//
// In keyboard mode the focus opens on the marked day and moves with it: the
// arrows move a day or a week, Page Up and Down a month (with Shift a year),
// Home and End to the first and last day of the month; crossing into another
// month shows it as the month arrows do. Return or Space picks the day and
// ends the dialog, as a double click does. Tab and Shift+Tab move between the
// places of the dialog that show: the month arrows and the title, the grid
// (or the month panel over it, or the year panel with its paging buttons) and
// "Hoy"; on a button, Return or Space is its click. Within a panel the arrows
// move among its months or years, Return chooses one.
//
// A key never does anything of its own: it runs the handler that the same
// click runs, so every shared item ends as after those clicks (a day moved to
// is a click on that day). A key that would leave the years the grid can show
// (1700 to 2300) does nothing.

namespace calendar {

struct Calendar;

// The places Tab moves between.
enum class Stop {
  kGrid,
  kPageLeft,
  kTitle,
  kPageRight,
  kMonths,  // the month panel: one of its twelve buttons
  kYears,   // the year panel: one of its twelve buttons
  kPageUp,
  kPageDown,
  kHoy,
};

struct KeyboardFocus {
  bool on = false;  // asked for by the caller of this open
  Stop stop = Stop::kGrid;
  int month = 1;        // the month panel's button with the focus, 1 to 12
  int year_button = 1;  // the year panel's, 1 to 12
};

// Reads TECLADO-LINK; called once the open has written everything else.
void open_keyboard(Calendar& s);
// After a day was picked (by a click too): the focus goes where the raw
// protocol puts it, or in keyboard mode onto that day.
void focus_after_pick(Calendar& s, int row, int element);
// After the grid was painted: in keyboard mode a focus on the grid follows
// the month now on it.
void focus_after_paint(Calendar& s);

}  // namespace calendar
