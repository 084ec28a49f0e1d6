#include "calendar/calendar.h"

#include "platform/program.h"

namespace calendar {
namespace {

// The six rows of day boxes share their handlers; the row is the group that
// raised the event, the element comes with it.
template <int Row>
void pick_day_in_row(Calendar& s, Args& a) {
  pick_day(s, Row, a.index);
}
template <int Row>
void pick_day_in_row_and_close(Calendar& s, Args& a) {
  pick_day_and_close(s, Row, a.index);
}
template <int Row>
void highlight_day_in_row(Calendar& s, Args& a) {
  highlight_day(s, Row, a.index);
}
template <int Row>
void restore_day_in_row(Calendar& s, Args& a) {
  restore_day(s, Row, a.index);
}

// The push buttons share one hover rule.
template <platform::Control Calendar::*Box>
void highlight(Calendar& s, Args&) {
  highlight_button(s.*Box);
}
template <platform::Control Calendar::*Box>
void restore(Calendar& s, Args&) {
  restore_button(s.*Box);
}

using platform::Event;
using platform::kFormObject;
using C = Calendar;

// clang-format off
#define DAY_ROW(group, row)                                  \
  {group, Event::Click, pick_day_in_row<row>},               \
  {group, Event::DblClick, pick_day_in_row_and_close<row>},  \
  {group, Event::MouseEnter, highlight_day_in_row<row>},     \
  {group, Event::MouseLeave, restore_day_in_row<row>}
// clang-format on

const platform::Handler<Calendar> kTable[] = {
    {kFormObject, Event::FormOpen, open_form},
    {kFormObject, Event::KeyPress, cancel_on_esc},
    {kFormObject, Event::FormClose, cancel_on_close},
    {kFormObject, Event::MouseDown, drag_start},
    {kFormObject, Event::MouseMove, drag_move},
    {kFormObject, Event::MouseUp, drag_end},
    {"TIMER1", Event::Timer, tick_clock},
    {"CAMPO1", Event::Change, month_typed},
    {"CAMPO2", Event::Change, year_typed},
    {"SCROLL1", Event::Change, month_scrolled},
    {"SCROLL1", Event::MouseUp, repaint_on_release},
    {"SCROLL2", Event::Change, year_scrolled},
    {"SCROLL2", Event::MouseUp, repaint_on_release},
    {"INFO1", Event::Click, show_month_panel},
    {"Box-PageLeft", Event::Click, previous_month},
    {"Box-PageLeft", Event::MouseEnter, highlight<&C::box_page_left>},
    {"Box-PageLeft", Event::MouseLeave, restore<&C::box_page_left>},
    {"Box-PageRight", Event::Click, next_month},
    {"Box-PageRight", Event::MouseEnter, highlight<&C::box_page_right>},
    {"Box-PageRight", Event::MouseLeave, restore<&C::box_page_right>},
    {"Box-Info", Event::Click, open_month_or_year_panel},
    {"Box-Info", Event::MouseEnter, highlight<&C::box_info>},
    {"Box-Info", Event::MouseLeave, restore<&C::box_info>},
    {"Box-BTNHOY", Event::Click, go_to_today},
    {"Box-BTNHOY", Event::MouseEnter, highlight<&C::box_btnhoy>},
    {"Box-BTNHOY", Event::MouseLeave, restore<&C::box_btnhoy>},
    {"BoxMeses", Event::Click, choose_month},
    {"BoxMeses", Event::MouseEnter, highlight_month},
    {"BoxMeses", Event::MouseLeave, restore_month},
    {"BOXANNOS", Event::Click, choose_year},
    {"BOXANNOS", Event::MouseEnter, highlight_year},
    {"BOXANNOS", Event::MouseLeave, restore_year},
    {"Box-PageUp", Event::Click, page_years_back},
    {"Box-PageUp", Event::MouseEnter, highlight<&C::box_page_up>},
    {"Box-PageUp", Event::MouseLeave, restore<&C::box_page_up>},
    {"Box-PageDown", Event::Click, page_years_forward},
    {"Box-PageDown", Event::MouseEnter, highlight<&C::box_page_down>},
    {"Box-PageDown", Event::MouseLeave, restore<&C::box_page_down>},
    {"Box-InfoAA", Event::MouseEnter, highlight<&C::box_info_aa>},
    {"Box-InfoAA", Event::MouseLeave, restore<&C::box_info_aa>},
    DAY_ROW("Box-F1", 1),
    DAY_ROW("Box-F2", 2),
    DAY_ROW("Box-F3", 3),
    DAY_ROW("Box-F4", 4),
    DAY_ROW("Box-F5", 5),
    DAY_ROW("Box-F6", 6),
};

#undef DAY_ROW

Calendar state;
platform::Program<Calendar> program{"F-CALENDARIO", kTable, state};

}  // namespace

void Calendar::attach(platform::Form f) {
  form = f;
  hora = form.control("HORA");
  campo_fecha = form.control("CAMPO-FECHA");
  box_page_left = form.control("Box-PageLeft");
  box_info = form.control("Box-Info");
  box_page_right = form.control("Box-PageRight");
  box_btnhoy = form.control("Box-BTNHOY");
  panta_dia = form.control("PANTA-DIA");
  panta_meses = form.control("PANTA-MESES");
  panta_annos = form.control("PANTA-ANNOS");
  box_lblsem = form.control("Box-LBLSEM");
  static constexpr const char* kRowGroups[kRows] = {"Box-F1", "Box-F2", "Box-F3",
                                                    "Box-F4", "Box-F5", "Box-F6"};
  for (int r = 0; r < kRows; ++r) {
    for (int i = 0; i < kWeekBox; ++i) {
      box_f[r][i] = form.control(kRowGroups[r], i + 1);
    }
  }
  for (int m = 0; m < kMonths; ++m) {
    box_meses[m] = form.control("BoxMeses", m + 1);
  }
  for (int j = 0; j < kYearButtons; ++j) {
    box_annos[j] = form.control("BOXANNOS", j + 1);
  }
  box_info_aa = form.control("Box-InfoAA");
  box_page_up = form.control("Box-PageUp");
  box_page_down = form.control("Box-PageDown");
  campo1 = form.control("CAMPO1");
  campo2 = form.control("CAMPO2");
  campo3 = form.control("CAMPO3");
  campo4 = form.control("CAMPO4");
  scroll1 = form.control("SCROLL1");
  scroll2 = form.control("SCROLL2");
  info1 = form.control("INFO1");
  timer1 = form.control("TIMER1");

  // A new form shows its designed boxes: no day in the grid, no month marked.
  grid_days = {};
  grid_month = {};
  grid_caught_up = false;
  marked_month = 0;
}

const platform::Control* Calendar::month_button(std::int64_t m) const {
  if (m < 1 || m > kMonths) {
    return nullptr;
  }
  return &box_meses[static_cast<std::size_t>(m - 1)];
}

}  // namespace calendar

FORM_PROGRAM_ENTRY("F-CALENDARIO", f_calendario_entry, calendar::program)
