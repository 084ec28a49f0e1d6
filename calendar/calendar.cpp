/*
 * Wires the calendar form to its handlers through two tables that share one state object. The
 * first pairs the name of a control on the form with its handle in that state; the second pairs a
 * handle and an event with the function that answers it. The six day rows come from one macro,
 * which passes the row number counted from 1 while the handles count from 0: DAY_ROW(3) ties
 * day_boxes[2] to its handlers with the number 3. The handler table and the state are joined in
 * the program object, which the entry at the end names, and attach() binds the name table to a
 * form.
 */
#include "calendar/calendar.h"

namespace calendar {
namespace {

using platform::Event;
using platform::kFormObject;

// The one calendar of the process, private to this file. It stands before the tables and the
// program because they are built from it, and objects of one file are initialised in the order
// they are written.
Calendar state;
// Shorthand for the table rows. Inside Calendar's own methods the name ui means the member of the
// object they run on, not this alias.
Controls& ui = state.ui;

// Every control the handlers address, named once; the rows below name the handles.
const platform::ControlName kControls[] = {
    {"HORA", ui.clock_line},
    {"CAMPO-FECHA", ui.date_line},
    {"Box-PageLeft", ui.previous_month_box},
    {"Box-Info", ui.title_box},
    {"Box-PageRight", ui.next_month_box},
    {"Box-BTNHOY", ui.today_box},
    {"PANTA-DIA", ui.day_panel},
    {"PANTA-MESES", ui.month_panel},
    {"PANTA-ANNOS", ui.year_panel},
    {"Box-LBLSEM", ui.week_header},
    {"Box-LBLDIA", ui.weekday_boxes},
    {"Box-F1", ui.day_boxes[0]},
    {"Box-F2", ui.day_boxes[1]},
    {"Box-F3", ui.day_boxes[2]},
    {"Box-F4", ui.day_boxes[3]},
    {"Box-F5", ui.day_boxes[4]},
    {"Box-F6", ui.day_boxes[5]},
    {"BoxMeses", ui.month_buttons},
    {"BOXANNOS", ui.year_buttons},
    {"Box-InfoAA", ui.year_range_box},
    {"Box-PageUp", ui.earlier_years_box},
    {"Box-PageDown", ui.later_years_box},
    {"CAMPO1", ui.month_field},
    {"CAMPO2", ui.year_field},
    {"CAMPO3", ui.date_field},
    {"CAMPO4", ui.week_field},
    {"SCROLL1", ui.month_bar},
    {"SCROLL2", ui.year_bar},
    {"INFO1", ui.month_name},
    {"TIMER1", ui.clock_timer},
};

// The six rows of day boxes share their handlers; each row is bound with its number.
// clang-format off
#define DAY_ROW(row)                                                   \
  {ui.day_boxes[(row) - 1], Event::Click, pick_day, row},                  \
  {ui.day_boxes[(row) - 1], Event::DblClick, pick_day_and_close, row},     \
  {ui.day_boxes[(row) - 1], Event::MouseEnter, highlight_day, row},        \
  {ui.day_boxes[(row) - 1], Event::MouseLeave, restore_day, row},         \
  {ui.day_boxes[(row) - 1], Event::Describe, describe_box, row}
// clang-format on

const platform::Handler<Calendar> kTable[] = {
    {kFormObject, Event::FormOpen, open_form},
    {kFormObject, Event::KeyPress, cancel_on_esc},
    {kFormObject, Event::KeyDown, move_by_key},
    {kFormObject, Event::FormClose, cancel_on_close},
    {kFormObject, Event::MouseDown, drag_start},
    {kFormObject, Event::MouseMove, drag_move},
    {kFormObject, Event::MouseUp, drag_end},
    {ui.clock_timer, Event::Timer, tick_clock},
    {ui.month_field, Event::Change, month_typed},
    {ui.year_field, Event::Change, year_typed},
    {ui.month_bar, Event::Change, month_scrolled},
    {ui.month_bar, Event::MouseUp, repaint_on_release},
    {ui.year_bar, Event::Change, year_scrolled},
    {ui.year_bar, Event::MouseUp, repaint_on_release},
    {ui.month_name, Event::Click, show_month_panel},
    {ui.previous_month_box, Event::Click, previous_month},
    {ui.previous_month_box, Event::MouseEnter, highlight_button},
    {ui.previous_month_box, Event::MouseLeave, restore_button},
    {ui.next_month_box, Event::Click, next_month},
    {ui.next_month_box, Event::MouseEnter, highlight_button},
    {ui.next_month_box, Event::MouseLeave, restore_button},
    {ui.title_box, Event::Click, open_month_or_year_panel},
    {ui.title_box, Event::MouseEnter, highlight_button},
    {ui.title_box, Event::MouseLeave, restore_button},
    {ui.today_box, Event::Click, go_to_today},
    {ui.today_box, Event::MouseEnter, highlight_button},
    {ui.today_box, Event::MouseLeave, restore_button},
    {ui.month_buttons, Event::Click, choose_month},
    {ui.month_buttons, Event::MouseEnter, highlight_month},
    {ui.month_buttons, Event::MouseLeave, restore_month},
    {ui.year_buttons, Event::Click, choose_year},
    {ui.year_buttons, Event::MouseEnter, highlight_year},
    {ui.year_buttons, Event::MouseLeave, restore_year},
    {ui.earlier_years_box, Event::Click, page_years_back},
    {ui.earlier_years_box, Event::MouseEnter, highlight_button},
    {ui.earlier_years_box, Event::MouseLeave, restore_button},
    {ui.later_years_box, Event::Click, page_years_forward},
    {ui.later_years_box, Event::MouseEnter, highlight_button},
    {ui.later_years_box, Event::MouseLeave, restore_button},
    {ui.year_range_box, Event::MouseEnter, highlight_button},
    {ui.year_range_box, Event::MouseLeave, restore_button},
    DAY_ROW(1),
    DAY_ROW(2),
    DAY_ROW(3),
    DAY_ROW(4),
    DAY_ROW(5),
    DAY_ROW(6),
};

#undef DAY_ROW

}  // namespace

// Outside the unnamed namespace, so that the entry below can name it as calendar::program.
platform::Program<Calendar> program{"F-CALENDARIO", kTable, state};

// Points the calendar at form f: stores it, binds the named controls to it, then forgets the day
// grid and the marked month.
void Calendar::attach(platform::Form f) {
  ui.form = f;
  platform::bind_controls(f, kControls);
  // A new form shows its designed boxes: no day in the grid, no month marked.
  grid.reset();
  // The state has static storage, so without this a month marked earlier would still count as
  // marked on the new form.
  marked_month.reset();
}

// The button of month m, or null when m is not a valid month, so callers must test the result. The
// pointer leads into this object's own controls and the caller does not own it.
const platform::Control* Calendar::month_button(engine::Month m) const {
  if (!m.ok()) {
    // Leaves before the index is computed: a month 0 would give -1, which turns into a huge
    // std::size_t.
    return nullptr;
  }
  // Months count from 1 and buttons from 0: April, 4, is at index 3.
  return &ui.month_buttons[static_cast<std::size_t>(static_cast<int>(m) - 1)];
}

}  // namespace calendar

// Repeats the form name given to the program above; the two must be changed together.
FORMRT_PROGRAM_ENTRY("F-CALENDARIO", f_calendario_entry, calendar::program)
