#include "demo/democal.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/date.h"
#include "engine/digits.h"
#include "engine/names.h"
#include "vismarc/dd_mm_yyyy.h"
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

// What a screen reader hears of a bar after its dialog: what the fields beside
// it now show, in words where they hold a date ("Fecha: jueves, 6 de abril de
// 2023, semana 14"), as they stand otherwise.
std::string date_heard(platform::SharedItem& fecha, int week) {
  const engine::Date d = vismarc::DdMmYyyy{fecha.bytes()}.date();
  if (!d.ok()) {
    const std::string_view t = fecha.text();  // as the field shows it: dd/MM/yyyy
    return "Fecha: " + std::string(t.substr(0, 2)) + "/" + std::string(t.substr(2, 2)) + "/" +
           std::string(t.substr(4, 4));
  }
  std::string heard = "Fecha: " + engine::spoken_date(d);
  if (week > 0) heard += ", semana " + std::to_string(week);
  return heard;
}

// "04/2023": "Mes/Año: abril de 2023".
std::string month_heard(std::string_view mm_yyyy) {
  const int month = std::atoi(std::string(mm_yyyy.substr(0, 2)).c_str());
  if (mm_yyyy.size() < 7 || mm_yyyy[2] != '/' || month < 1 || month > 12) {
    return "Mes/Año: " + std::string(mm_yyyy);
  }
  return "Mes/Año: " + std::string(engine::spoken_month(engine::Month{month})) + " de " +
         std::string(mm_yyyy.substr(3, 4));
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

// The bars show no text of their own: a screen reader says what they do. The
// fields are named by their labels, which a screen reader does not read with
// them. The bars and Salir are Tab stops, where Space and Return click them;
// the focus is marked on them in keyboard mode.
void name_bars(Democal& s, platform::EventArgs&) {
  for (const platform::Control* stop : {&s.box_lblfecha, &s.box_lblfecha1, &s.box_btnsalir}) {
    stop->set(platform::box::tab_stop, true);
  }
  s.form.set(platform::form::focus_mark, s.keyboard);
  s.box_lblfecha.set(platform::box::accessible_name, "Elegir una fecha");
  s.box_lblfecha1.set(platform::box::accessible_name, "Elegir mes y año");
  s.cm_text5.set(platform::text_box::accessible_name, s.cm_static4.get(platform::label::caption));
  s.cm_text6.set(platform::text_box::accessible_name, s.cm_static5.get(platform::label::caption));
  s.cm_text7.set(platform::text_box::accessible_name, s.cm_static6.get(platform::label::caption));
}

// Keyboard mode for the dialog about to run, or the raw protocol.
void ask_for_keys(const Democal& s, platform::SharedItem& teclado_link) {
  teclado_link.bytes()[0] = s.keyboard ? vismarc::kKeyboardOn : '0';
}

// Back from a dialog, the window takes the focus again, onto the bar that
// opened it, whatever the window system does: a screen reader then says the
// bar with the answer it now tells, and Tab goes on from there.
void take_focus_back(Democal& s) {
  s.form.activate_window();
}

// The calendar starts on today's month ("0000" is no year), shows "Hoy" and the
// week column, hides the clock and the date line. Its answer reaches the fields
// through FormActivate, raised when the dialog has closed.

void open_calendar(Democal& s, platform::EventArgs&) {
  vismarc::CalendarItems& c = s.calendar;
  put(c.fecha_link, "22090000");
  put(c.btntoday_link, "1");
  put(c.time_link, "0");
  put(c.date_link, "0");
  put(c.colsem_link, "1");
  place_dialog_beside_form(s, {c.left_link, c.top_link, c.width_link, c.height_link});
  ask_for_keys(s, c.teclado_link);
  // A failure is in the run-time error report already; the fields keep what they show.
  platform::run_form(kCalendarProgram, kLibrary);
  take_focus_back(s);
}

// The month of FECHA-LINK up to its first blank, "/", its year up to its first
// blank, written over the month/year text from the left.
void show_month_and_year(Democal& s) {
  const std::string_view fecha = s.month_picker.fecha_link.text();
  std::size_t at = copy_up_to_blank(fecha.substr(2, 2), s.mes_anno_texto, 0);
  at = copy_up_to_blank("/", s.mes_anno_texto, at);
  copy_up_to_blank(fecha.substr(4, 4), s.mes_anno_texto, at);
  const std::string_view shown{s.mes_anno_texto.data(), s.mes_anno_texto.size()};
  s.cm_text7.set(platform::text_box::text, shown);
  s.box_lblfecha1.set(platform::box::accessible_description, month_heard(shown));
}

void open_month_picker(Democal& s, platform::EventArgs&) {
  vismarc::MonthPickerItems& m = s.month_picker;
  place_dialog_beside_form(s, {m.left_link, m.top_link, m.width_link, m.height_link});
  put(m.fecha_link, "00042023");
  ask_for_keys(s, m.teclado_link);
  platform::run_form(kMonthProgram, kLibrary);
  // Whatever the dialog did: a cancelled or failed call still shows the month
  // this handler asked for.
  show_month_and_year(s);
  take_focus_back(s);
}

// Runs on every activation, also after the month picker, whose FECHA-LINK has
// the day "00": the fields always show what the items hold.
void show_shared_date(Democal& s, platform::EventArgs&) {
  const int week = static_cast<int>(engine::DigitsRef{s.calendar.num_sem_link.bytes()}.value());
  s.cm_text5.set(platform::text_box::text, s.calendar.fecha_link.text());
  s.cm_text6.set_number(platform::text_box::text, week);
  s.box_lblfecha.set(platform::box::accessible_description,
                     date_heard(s.calendar.fecha_link, week));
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
    {"CmStatic4", state.cm_static4},
    {"CmStatic5", state.cm_static5},
    {"CmStatic6", state.cm_static6},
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

void set_keyboard_mode(bool on) noexcept {
  state.keyboard = on;
}

}  // namespace demo

FORMRT_PROGRAM_ENTRY("DEMOCAL", democal_program_entry, demo::program)

platform::ProgramEntry demo::democal_entry() noexcept {
  return &democal_program_entry;
}
