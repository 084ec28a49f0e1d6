#pragma once

// F-CALENDARIO, the calendar dialog: a month of six weeks by seven days, Monday
// first, with the ISO week of each row; a month panel and pages of twelve years
// for quick jumps; "Hoy"; an optional clock and date line. A double click on a
// day returns it in FECHA-LINK (DDMMYYYY) and its week in NUM-SEM-LINK; Esc
// returns the week "00".
//
// The month on display is the month and year of FECHA-LINK, and nothing else
// holds it. Its mirrors are CAMPO1/SCROLL1 (month), CAMPO2/SCROLL2 (year),
// INFO1 (the month's name), the title of Box-Info, the marked button of the
// month panel and the grid. A handler that moves the month says which month it
// wants and calls show_month, which writes FECHA-LINK and brings every mirror
// to what it then holds; the scroll bars' Change handlers do the same without
// the grid, which follows on the release of the mouse button.
//
// A month outside 1 to 12 can only come from the caller: a typed month or
// year outside the scroll bars' ranges is refused and the field shows the one
// on display again (see month_typed). Such a month stays in FECHA-LINK as
// given; the grid is not painted for it (DIA-SEM-LINK 9, as for a year out of
// range), INFO1 shows ten blanks, the title reads " de 2023", and no month
// button is marked. Stepping to the month before or after keeps a month above
// 12 as it is; choosing a month on the panel, or "Hoy", replaces it.

#include <array>
#include <cstdint>
#include <optional>

#include "calendar/keyboard.h"
#include "engine/date.h"
#include "engine/digits.h"
#include "engine/month_grid.h"
#include "vismarc/calendar_items.h"
#include "vismarc/dd_mm_yyyy.h"
#include "vismarc/dialog.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/program.h"
#include "vismarc/formrt/shared.h"
#include "vismarc/window_drag.h"

namespace calendar {

inline constexpr int kRows = engine::kGridRows;
inline constexpr int kDaysPerRow = engine::kGridColumns;
inline constexpr int kWeekBox = 8;  // element 8 of a row: its ISO week
inline constexpr int kMonths = 12;
inline constexpr int kYearButtons = 12;

using vismarc::kHoverFace;
using vismarc::kRestingFace;
using vismarc::paint_normal;
using vismarc::paint_selected;

// Elements 1 to 8 of one row of day boxes (Box-F1 .. Box-F6).
using DayRow = std::array<platform::Control, kWeekBox>;

// The controls the handlers address, bound by name whenever a new form opens
// (the table in calendar.cpp).
struct Controls {
  platform::Form form;
  platform::Control clock_line;  // HORA
  platform::Control date_line;   // CAMPO-FECHA, the weekday and the date in words
  // The navigation row: the arrows around the title (Box-PageLeft, Box-Info,
  // Box-PageRight), and "Hoy" (Box-BTNHOY).
  platform::Control previous_month_box, title_box, next_month_box, today_box;
  platform::Control day_panel, month_panel, year_panel;      // PANTA-DIA, PANTA-MESES, PANTA-ANNOS
  platform::Control week_header;                             // Box-LBLSEM
  std::array<platform::Control, kDaysPerRow> weekday_boxes;  // Box-LBLDIA, Monday first
  std::array<DayRow, kRows> day_boxes;                   // Box-F1 .. Box-F6: [row - 1][element - 1]
  std::array<platform::Control, kMonths> month_buttons;  // BoxMeses
  std::array<platform::Control, kYearButtons> year_buttons;  // BOXANNOS
  // The year panel's range (Box-InfoAA) and its paging arrows (Box-PageUp, Box-PageDown).
  platform::Control year_range_box, earlier_years_box, later_years_box;
  // The holders beyond the designed width: the month and year entry fields
  // (CAMPO1, CAMPO2) over their scroll bars (SCROLL1, SCROLL2), the month's
  // name (INFO1), the picked date and its week (CAMPO3, CAMPO4).
  platform::Control month_field, year_field, month_bar, year_bar, month_name;
  platform::Control date_field, week_field;
  platform::Control clock_timer;  // TIMER1
};

// The program F-CALENDARIO: the caller's items, the controls and the working
// storage, alive while the library is loaded and never cleared between calls.
struct Calendar {
  vismarc::CalendarItems items;
  Controls ui;

  engine::Date fecha_marca;  // the marked date: set at open and by "Hoy"
  int anno_base = 0;         // reference year of the year page

  // What the day boxes of the form on screen show, none while they show no
  // month (a newly opened form shows its designed boxes).
  std::optional<engine::MonthGrid> grid;
  // The month whose button has the selected look.
  std::optional<engine::Month> marked_month;
  // Set while show_month writes the scroll bars: the Change each write raises
  // has nothing left to do.
  bool showing_month = false;

  // What the clock read last, shown again when the clock service gives nothing.
  std::optional<std::int32_t> last_time_of_day;
  std::optional<std::int32_t> last_weekday;

  vismarc::WindowDrag drag;
  KeyboardFocus keys;  // keyboard mode, when the caller asked for it

  void bind_items() { items.bind_items(); }
  void attach(platform::Form f);

  vismarc::DdMmYyyy fecha() { return vismarc::DdMmYyyy{items.fecha_link.bytes()}; }
  // The month on display.
  engine::YearMonth shown() { return fecha().year_month(); }
  // The button of `m`, or nullptr for a month outside 1 to 12.
  const platform::Control* month_button(engine::Month m) const;
};

extern platform::Program<Calendar> program;

// The digit of a one-digit switch (BTNTODAY-LINK and its kind): the low four
// bits of its character, so a blank reads as 0, off.
inline int switch_digit(const platform::SharedItem& item) {
  return item.bytes()[0] & 0x0F;
}

// Operations shared by the handlers.

// The entry fields keep a number as the user typed it ("04", "7.5") while it
// still reads as the month on display; a handler that sets the month or the
// year from elsewhere has that field written afresh all the same.
enum class Rewrite { kChangedFields, kMonthField, kYearField, kBothFields };

// Stores `month` into FECHA-LINK (as its digits hold it: 0000 - 1 is 0001) and
// brings SCROLL1, SCROLL2, CAMPO1, CAMPO2, INFO1, the title and the marked
// month button to what FECHA-LINK then holds. Idempotent; the grid is left as
// it is (shown_month.cpp).
void mirror_month(Calendar& s, engine::YearMonth month, Rewrite fields = Rewrite::kChangedFields);
// mirror_month, then paint_month_grid: how every handler that moves the month
// ends.
void show_month(Calendar& s, engine::YearMonth month, Rewrite fields = Rewrite::kChangedFields);
// The month on display onto the day boxes, the marked date in blue, and its
// first weekday and last week into DIA-SEM-LINK and NUM-SEM-LINK; a month it
// cannot paint leaves the boxes as they are (month_grid.cpp).
void paint_month_grid(Calendar& s);
// The year panel's page around anno_base, the marked date's year selected.
void llenar_annos(Calendar& s);
// Gives the month panel's button of the month on display the selected look,
// and the button that had it before the normal look.
void mark_shown_month(Calendar& s);

// What a screen reader says (spoken.cpp): these texts are the accessibility
// names and descriptions of the controls alone; no caption, title or item
// changes with them.
// The controls whose face names nothing (arrows, weekday headers, the month
// buttons' short names), once a form opens.
void name_controls(Calendar& s);
// A day box of the grid on display, as assistive technology reads it: its
// whole date ("miércoles, 5 de abril de 2023"), "hoy" for today and
// "seleccionado" for the day FECHA-LINK holds, selected then; a week box by
// its week ("semana 14"). The handlers that move the month or the pick call
// Form::accessible_texts_changed() instead of writing them.
void describe_box(Calendar& s, int row, int element);

// Handlers, one per row of the dispatch table (calendar.cpp).
using Args = platform::EventArgs;
void open_form(Calendar& s, Args& args);
void cancel_on_esc(Calendar& s, Args& args);
// A close request of the window system cancels as Esc does: week "00".
void cancel_on_close(Calendar& s, Args& args);
// Keyboard mode's keys (keyboard.cpp); without the mode it does nothing.
void move_by_key(Calendar& s, Args& args);

void pick_day(Calendar& s, int row, int element);
void pick_day_and_close(Calendar& s, int row, int element);
void highlight_day(Calendar& s, int row, int element);
void restore_day(Calendar& s, int row, int element);

void previous_month(Calendar& s, Args& args);
void next_month(Calendar& s, Args& args);
void open_month_or_year_panel(Calendar& s, Args& args);
void go_to_today(Calendar& s, Args& args);
void highlight_button(Calendar& s, const platform::Control& box);
void restore_button(Calendar& s, const platform::Control& box);

void choose_month(Calendar& s, int month);
void highlight_month(Calendar& s, int month);
void restore_month(Calendar& s, int month);
void choose_year(Calendar& s, int button);
void highlight_year(Calendar& s, int button);
void restore_year(Calendar& s, int button);
void page_years_back(Calendar& s, Args& args);
void page_years_forward(Calendar& s, Args& args);

void month_typed(Calendar& s, Args& args);
void year_typed(Calendar& s, Args& args);
void month_scrolled(Calendar& s, Args& args);
void year_scrolled(Calendar& s, Args& args);
void repaint_on_release(Calendar& s, Args& args);
void show_month_panel(Calendar& s, Args& args);

void tick_clock(Calendar& s, Args& args);
void drag_start(Calendar& s, Args& args);
void drag_move(Calendar& s, Args& args);
void drag_end(Calendar& s, Args& args);

}  // namespace calendar
