#include "months/month_picker.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/date.h"
#include "platform/program.h"
#include "platform/runtime.h"
#include "vismarc/dialog.h"

namespace months {
namespace {

using vismarc::kHoverFace;
using vismarc::kRestingFace;
using vismarc::paint_normal;
using vismarc::paint_selected;

engine::DdMmYyyy fecha(MonthPicker& s) {
  return engine::DdMmYyyy{s.fecha_link.bytes()};
}

// The month box of month m, or nullptr for a month outside 1 to 12: a caller's
// month digits are never used as an index unchecked.
const platform::Control* month_box(const MonthPicker& s, std::int64_t m) {
  if (m < 1 || m > kMonthCount) return nullptr;
  return &s.box_meses[static_cast<std::size_t>(m - 1)];
}

// 0 to 99: the month digits read by their low four bits.
std::int64_t selected_month(MonthPicker& s) {
  return static_cast<std::int64_t>(fecha(s).month.value());
}

// The box an event came from, unless it shows the selected month, which keeps
// its colours under the pointer.
const platform::Control* unselected_box(MonthPicker& s, const platform::EventArgs& args) {
  return args.index == selected_month(s) ? nullptr : month_box(s, args.index);
}

// Takes today's month and year when the caller's year is zero or blank; the day
// becomes "00" then. Without an answer from the clock FECHA-LINK stays as it is.
void take_today_if_no_year(MonthPicker& s) {
  engine::DdMmYyyy f = fecha(s);
  if (!f.year.is_zero()) return;
  const std::optional<std::int32_t> today = platform::clock_today();
  if (!today) return;
  const engine::Date d = engine::Date::from_yyyymmdd(*today);
  f.store({d.year, d.month, 0});
}

void open_form(MonthPicker& s, platform::EventArgs&) {
  s.drag = {};  // a drag cut short by the last close does not carry over
  vismarc::place_dialog(s.form, {s.left_link, s.top_link, s.width_link, s.height_link});

  take_today_if_no_year(s);
  engine::DdMmYyyy f = fecha(s);
  // Kept as characters, so that Cancelar gives back exactly what was there.
  s.mes_anno_entrada.year.ref().assign(f.year.text());
  s.mes_anno_entrada.month.ref().assign(f.month.text());

  s.panta_meses.set_number("BorderStyle", 0);
  if (const platform::Control* box = month_box(s, selected_month(s))) paint_selected(*box);

  // The year as the caller wrote it, up to its first blank.
  std::string_view year = f.year.text();
  year = year.substr(0, year.find(' '));
  s.box_aa.set_text("caption", year);

  vismarc::show_own_pointer(s.form);
  s.form.activate_window(1);
  s.form.refresh();
}

void highlight_month(MonthPicker& s, platform::EventArgs& args) {
  if (const platform::Control* box = unselected_box(s, args)) {
    box->set_colour("frontcolor", kHoverFace);
  }
}

void unhighlight_month(MonthPicker& s, platform::EventArgs& args) {
  if (const platform::Control* box = unselected_box(s, args)) {
    box->set_colour("frontcolor", kRestingFace);
  }
}

void select_month(MonthPicker& s, platform::EventArgs& args) {
  const platform::Control* box = month_box(s, args.index);
  if (!box) return;
  if (const platform::Control* old = month_box(s, selected_month(s))) paint_normal(*old);
  paint_selected(*box);
  fecha(s).month.store(args.index);
}

// The year on display steps by one and wraps in four digits: 9999 + 1 is 0000,
// 0000 - 1 is 0001 (the sign is dropped).
void step_year(MonthPicker& s, int step) {
  engine::Digits<4> year{s.box_aa.number("caption")};
  year.store(static_cast<std::int64_t>(year.value()) + step);
  fecha(s).year.store(static_cast<std::int64_t>(year.value()));
  s.box_aa.set_text("caption", year.text());
}

void previous_year(MonthPicker& s, platform::EventArgs&) {
  step_year(s, -1);
}
void next_year(MonthPicker& s, platform::EventArgs&) {
  step_year(s, +1);
}

void accept(MonthPicker& s, platform::EventArgs&) {
  s.form.end_form();
}

void cancel(MonthPicker& s, platform::EventArgs&) {
  engine::DdMmYyyy f = fecha(s);
  f.month.assign(s.mes_anno_entrada.month.text());
  f.year.assign(s.mes_anno_entrada.year.text());
  s.form.end_form();
}

void drag_start(MonthPicker& s, platform::EventArgs& args) {
  s.drag.mouse_down(args);
}
void drag_move(MonthPicker& s, platform::EventArgs& args) {
  s.drag.mouse_move(s.form, args);
}
void drag_end(MonthPicker& s, platform::EventArgs&) {
  s.drag.mouse_up(s.form);
}

using platform::Event;
using platform::kFormObject;

// No KeyPress row: Esc does nothing in this dialog.
const platform::Handler<MonthPicker> kTable[] = {
    {kFormObject, Event::FormOpen, open_form},
    {kFormObject, Event::MouseDown, drag_start},
    {kFormObject, Event::MouseMove, drag_move},
    {kFormObject, Event::MouseUp, drag_end},
    {"BoxMeses", Event::MouseEnter, highlight_month},
    {"BoxMeses", Event::MouseLeave, unhighlight_month},
    {"BoxMeses", Event::Click, select_month},
    {"Box-AALeft", Event::Click, previous_year},
    {"Box-AARight", Event::Click, next_year},
    {"Box-BTNAce", Event::Click, accept},
    {"Box-BTNCan", Event::Click, cancel},
};

MonthPicker state;
platform::Program<MonthPicker> program{"F-MESES", kTable, state};

}  // namespace

void MonthPicker::bind_items() {
  fecha_link.bind();
  left_link.bind();
  top_link.bind();
  width_link.bind();
  height_link.bind();
}

void MonthPicker::attach(platform::Form f) {
  form = f;
  box_aa = form.control("Box-AA");
  panta_meses = form.control("PANTA-MESES");
  for (int m = 1; m <= kMonthCount; ++m) box_meses[m - 1] = form.control("BoxMeses", m);
}

}  // namespace months

FORM_PROGRAM_ENTRY("F-MESES", f_meses_entry, months::program)
