#include "calendar/calendar.h"

namespace calendar {
namespace {

using platform::Event;
using platform::kFormObject;

Calendar state;
Controls& ui = state.ui;

// Every control the handlers address, named once; the rows below name the handles.
const platform::ControlName kControls[] = {
    {"HORA", ui.hora},
    {"CAMPO-FECHA", ui.campo_fecha},
    {"Box-PageLeft", ui.box_page_left},
    {"Box-Info", ui.box_info},
    {"Box-PageRight", ui.box_page_right},
    {"Box-BTNHOY", ui.box_btnhoy},
    {"PANTA-DIA", ui.panta_dia},
    {"PANTA-MESES", ui.panta_meses},
    {"PANTA-ANNOS", ui.panta_annos},
    {"Box-LBLSEM", ui.box_lblsem},
    {"Box-LBLDIA", ui.box_lbldia},
    {"Box-F1", ui.box_f[0]},
    {"Box-F2", ui.box_f[1]},
    {"Box-F3", ui.box_f[2]},
    {"Box-F4", ui.box_f[3]},
    {"Box-F5", ui.box_f[4]},
    {"Box-F6", ui.box_f[5]},
    {"BoxMeses", ui.box_meses},
    {"BOXANNOS", ui.box_annos},
    {"Box-InfoAA", ui.box_info_aa},
    {"Box-PageUp", ui.box_page_up},
    {"Box-PageDown", ui.box_page_down},
    {"CAMPO1", ui.campo1},
    {"CAMPO2", ui.campo2},
    {"CAMPO3", ui.campo3},
    {"CAMPO4", ui.campo4},
    {"SCROLL1", ui.scroll1},
    {"SCROLL2", ui.scroll2},
    {"INFO1", ui.info1},
    {"TIMER1", ui.timer1},
};

// The six rows of day boxes share their handlers; each row is bound with its number.
// clang-format off
#define DAY_ROW(row)                                                   \
  {ui.box_f[(row) - 1], Event::Click, pick_day, row},                  \
  {ui.box_f[(row) - 1], Event::DblClick, pick_day_and_close, row},     \
  {ui.box_f[(row) - 1], Event::MouseEnter, highlight_day, row},        \
  {ui.box_f[(row) - 1], Event::MouseLeave, restore_day, row}
// clang-format on

const platform::Handler<Calendar> kTable[] = {
    {kFormObject, Event::FormOpen, open_form},
    {kFormObject, Event::KeyPress, cancel_on_esc},
    {kFormObject, Event::KeyDown, move_by_key},
    {kFormObject, Event::FormClose, cancel_on_close},
    {kFormObject, Event::MouseDown, drag_start},
    {kFormObject, Event::MouseMove, drag_move},
    {kFormObject, Event::MouseUp, drag_end},
    {ui.timer1, Event::Timer, tick_clock},
    {ui.campo1, Event::Change, month_typed},
    {ui.campo2, Event::Change, year_typed},
    {ui.scroll1, Event::Change, month_scrolled},
    {ui.scroll1, Event::MouseUp, repaint_on_release},
    {ui.scroll2, Event::Change, year_scrolled},
    {ui.scroll2, Event::MouseUp, repaint_on_release},
    {ui.info1, Event::Click, show_month_panel},
    {ui.box_page_left, Event::Click, previous_month},
    {ui.box_page_left, Event::MouseEnter, highlight_button},
    {ui.box_page_left, Event::MouseLeave, restore_button},
    {ui.box_page_right, Event::Click, next_month},
    {ui.box_page_right, Event::MouseEnter, highlight_button},
    {ui.box_page_right, Event::MouseLeave, restore_button},
    {ui.box_info, Event::Click, open_month_or_year_panel},
    {ui.box_info, Event::MouseEnter, highlight_button},
    {ui.box_info, Event::MouseLeave, restore_button},
    {ui.box_btnhoy, Event::Click, go_to_today},
    {ui.box_btnhoy, Event::MouseEnter, highlight_button},
    {ui.box_btnhoy, Event::MouseLeave, restore_button},
    {ui.box_meses, Event::Click, choose_month},
    {ui.box_meses, Event::MouseEnter, highlight_month},
    {ui.box_meses, Event::MouseLeave, restore_month},
    {ui.box_annos, Event::Click, choose_year},
    {ui.box_annos, Event::MouseEnter, highlight_year},
    {ui.box_annos, Event::MouseLeave, restore_year},
    {ui.box_page_up, Event::Click, page_years_back},
    {ui.box_page_up, Event::MouseEnter, highlight_button},
    {ui.box_page_up, Event::MouseLeave, restore_button},
    {ui.box_page_down, Event::Click, page_years_forward},
    {ui.box_page_down, Event::MouseEnter, highlight_button},
    {ui.box_page_down, Event::MouseLeave, restore_button},
    {ui.box_info_aa, Event::MouseEnter, highlight_button},
    {ui.box_info_aa, Event::MouseLeave, restore_button},
    DAY_ROW(1),
    DAY_ROW(2),
    DAY_ROW(3),
    DAY_ROW(4),
    DAY_ROW(5),
    DAY_ROW(6),
};

#undef DAY_ROW

}  // namespace

platform::Program<Calendar> program{"F-CALENDARIO", kTable, state};

void Calendar::attach(platform::Form f) {
  ui.form = f;
  platform::bind_controls(f, kControls);
  // A new form shows its designed boxes: no day in the grid, no month marked.
  grid.reset();
  marked_month.reset();
}

const platform::Control* Calendar::month_button(engine::Month m) const {
  if (!m.ok()) {
    return nullptr;
  }
  return &ui.box_meses[static_cast<std::size_t>(static_cast<int>(m) - 1)];
}

}  // namespace calendar

FORMRT_PROGRAM_ENTRY("F-CALENDARIO", f_calendario_entry, calendar::program)
