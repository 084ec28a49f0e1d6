#include "demo/democal.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/digits.h"
#include "vismarc/dialog.h"
#include "vismarc/formrt/program.h"

namespace demo {
namespace {

constexpr std::int16_t kEscape = 27;

void put(platform::SharedItem& item, std::string_view chars) {
  auto bytes = item.bytes();
  for (std::size_t i = 0; i < bytes.size() && i < chars.size(); ++i) bytes[i] = chars[i];
}

// Both dialogs open beside this form, at its top, 300 by 300.
void place_dialog_beside_form(const Democal& s, const vismarc::Placement& p) {
  const std::int64_t left = s.form.get(platform::form::left);
  const std::int64_t width = s.form.get(platform::form::width);
  p.left.set(static_cast<std::int32_t>(left + width + kDialogGap));
  p.top.set(static_cast<std::int32_t>(s.form.get(platform::form::top)));
  p.width.set(kDialogWidth);
  p.height.set(kDialogHeight);
}

// Copies `from` up to its first blank into `to` at `at`; returns where it stopped.
// Nothing is written beyond the end of `to`.
std::size_t copy_up_to_blank(std::string_view from, std::span<char> to, std::size_t at) {
  for (char c : from) {
    if (c == ' ' || at >= to.size()) break;
    to[at++] = c;
  }
  return at;
}

// The calendar starts on today's month ("0000" is no year), shows "Hoy" and the
// week column, hides the clock and the date line. Its answer reaches the fields
// through FormActivate, raised when the dialog has closed.
// The bars show no text of their own: a screen reader says what they do.
void name_bars(Democal& s, platform::EventArgs&) {
  s.box_lblfecha.set(platform::box::accessible_name, "Elegir una fecha");
  s.box_lblfecha1.set(platform::box::accessible_name, "Elegir mes y año");
}

void open_calendar(Democal& s, platform::EventArgs&) {
  vismarc::CalendarItems& c = s.calendar;
  put(c.fecha_link, "22090000");
  put(c.btntoday_link, "1");
  put(c.time_link, "0");
  put(c.date_link, "0");
  put(c.colsem_link, "1");
  place_dialog_beside_form(s, {c.left_link, c.top_link, c.width_link, c.height_link});
  // A failure is in the run-time error report already; the fields keep what they show.
  platform::run_form(kCalendarProgram, kLibrary);
}

// The month of FECHA-LINK up to its first blank, "/", its year up to its first
// blank, written over the month/year text from the left.
void show_month_and_year(Democal& s) {
  const std::string_view fecha = s.month_picker.fecha_link.text();
  std::size_t at = copy_up_to_blank(fecha.substr(2, 2), s.mes_anno_texto, 0);
  at = copy_up_to_blank("/", s.mes_anno_texto, at);
  copy_up_to_blank(fecha.substr(4, 4), s.mes_anno_texto, at);
  s.cm_text7.set(platform::text_box::text,
                 std::string_view{s.mes_anno_texto.data(), s.mes_anno_texto.size()});
}

void open_month_picker(Democal& s, platform::EventArgs&) {
  vismarc::MonthPickerItems& m = s.month_picker;
  place_dialog_beside_form(s, {m.left_link, m.top_link, m.width_link, m.height_link});
  put(m.fecha_link, "00042023");
  platform::run_form(kMonthProgram, kLibrary);
  // Whatever the dialog did: a cancelled or failed call still shows the month
  // this handler asked for.
  show_month_and_year(s);
}

// Runs on every activation, also after the month picker, whose FECHA-LINK has
// the day "00": the fields always show what the items hold.
void show_shared_date(Democal& s, platform::EventArgs&) {
  s.cm_text5.set(platform::text_box::text, s.calendar.fecha_link.text());
  s.cm_text6.set_number(
      platform::text_box::text,
      static_cast<std::int64_t>(engine::DigitsRef{s.calendar.num_sem_link.bytes()}.value()));
}

void end_on_escape(Democal& s, platform::EventArgs& args) {
  if (args.key_code == kEscape) s.form.end_form();
}

void end_program(Democal& s, platform::EventArgs&) {
  s.form.end_form();
}

// The date field may be edited freely; nothing follows from it.
void accept_date_edit(Democal&, platform::EventArgs&) {}

Democal state;

// Every control the handlers address, named once; the rows below name the handles.
const platform::ControlName kControls[] = {
    {"CmText5", state.cm_text5},
    {"CmText6", state.cm_text6},
    {"CmText7", state.cm_text7},
    {"Box-LBLFECHA", state.box_lblfecha},
    {"Box-LBLFECHA1", state.box_lblfecha1},
    {"Box-BTNSALIR", state.box_btnsalir},
};

using platform::Event;
using platform::kFormObject;
const platform::Handler<Democal> kTable[] = {
    {kFormObject, Event::FormOpen, name_bars},
    {state.box_lblfecha, Event::Click, open_calendar},
    {state.box_lblfecha1, Event::Click, open_month_picker},
    {kFormObject, Event::FormActivate, show_shared_date},
    {kFormObject, Event::KeyPress, end_on_escape},
    {state.box_btnsalir, Event::Click, end_program},
    {state.cm_text5, Event::Change, accept_date_edit},
};

platform::Program<Democal> program{"DEMOCAL", kTable, state};

}  // namespace

void Democal::attach(platform::Form f) {
  form = f;
  platform::bind_controls(f, kControls);
}

}  // namespace demo

FORMRT_PROGRAM_ENTRY("DEMOCAL", democal_program_entry, demo::program)

platform::ProgramEntry demo::democal_entry() noexcept {
  return &democal_program_entry;
}
