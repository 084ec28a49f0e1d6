#include "months/month_picker.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/date.h"
#include "engine/names.h"
#include "vismarc/dd_mm_yyyy.h"
#include "vismarc/dialog.h"
#include "vismarc/formrt/program.h"
#include "vismarc/formrt/runtime.h"

namespace months {
namespace {

using vismarc::kHoverFace;
using vismarc::kRestingFace;
using vismarc::paint_normal;
using vismarc::paint_selected;

vismarc::DdMmYyyy fecha(MonthPicker& s) {
  return vismarc::DdMmYyyy{s.items.fecha_link.bytes()};
}

// The month box of month m, or nullptr for a month outside 1 to 12: a caller's
// month digits are never used as an index unchecked.
const platform::Control* month_box(const MonthPicker& s, engine::Month m) {
  if (!m.ok()) return nullptr;
  return &s.ui.box_meses[static_cast<std::size_t>(static_cast<int>(m) - 1)];
}

// The month digits, 0 to 99, read by their low four bits.
engine::Month selected_month(MonthPicker& s) {
  return fecha(s).year_month().month();
}

// The box of `month`, unless it is the selected month, which keeps its colours
// under the pointer.
const platform::Control* unselected_box(MonthPicker& s, int month) {
  return engine::Month{month} == selected_month(s) ? nullptr : month_box(s, engine::Month{month});
}

// Takes today's month and year when the caller's year is zero or blank; the day
// becomes "00" then. Without an answer from the clock FECHA-LINK stays as it is.
void take_today_if_no_year(MonthPicker& s) {
  vismarc::DdMmYyyy f = fecha(s);
  if (!f.year.is_zero()) return;
  const std::optional<std::int32_t> today = platform::clock_today();
  if (!today) return;
  const engine::Date d = engine::Date::from_yyyymmdd(*today);
  f.store(engine::Date{d.year(), d.month(), engine::Day{0}});
}

// Keyboard mode's focus: the month selected, or January while none is.
void focus_selected(MonthPicker& s) {
  const platform::Control* box = month_box(s, selected_month(s));
  (box != nullptr ? *box : s.ui.box_meses[0]).set_focus();
}

void open_form(MonthPicker& s, platform::EventArgs&) {
  vismarc::MonthPickerItems& items = s.items;
  s.drag = {};  // a drag cut short by the last close does not carry over
  // What a screen reader says of the glyphs and the short month names.
  s.ui.box_aa_left.set(platform::box::accessible_name, "Año anterior");
  s.ui.box_aa_right.set(platform::box::accessible_name, "Año siguiente");
  for (int m = 1; m <= kMonthCount; ++m) {
    s.ui.box_meses[static_cast<std::size_t>(m - 1)].set(platform::box::accessible_name,
                                                        engine::spoken_month(engine::Month{m}));
  }
  vismarc::place_dialog(s.ui.form,
                        {items.left_link, items.top_link, items.width_link, items.height_link});

  take_today_if_no_year(s);
  vismarc::DdMmYyyy f = fecha(s);
  // Kept as characters, so that Cancelar gives back exactly what was there.
  s.mes_anno_entrada.year.ref().assign(f.year.text());
  s.mes_anno_entrada.month.ref().assign(f.month.text());

  s.ui.panta_meses.set(platform::panel::border_style, 0);
  if (const platform::Control* box = month_box(s, selected_month(s))) paint_selected(*box);

  // The year as the caller wrote it, up to its first blank.
  std::string_view year = f.year.text();
  year = year.substr(0, year.find(' '));
  s.ui.box_aa.set(platform::box::caption, year);

  vismarc::show_own_pointer(s.ui.form);
  s.ui.form.activate_window();
  s.ui.form.refresh();
  s.keyboard = vismarc::keyboard_asked(items.teclado_link);
  if (s.keyboard) {
    s.ui.form.set(platform::form::focus_mark, true);
    focus_selected(s);
  }
}

void highlight_month(MonthPicker& s, int month) {
  if (const platform::Control* box = unselected_box(s, month)) {
    box->set(platform::box::frontcolor, kHoverFace);
  }
}

void unhighlight_month(MonthPicker& s, int month) {
  if (const platform::Control* box = unselected_box(s, month)) {
    box->set(platform::box::frontcolor, kRestingFace);
  }
}

void select_month(MonthPicker& s, int month) {
  const platform::Control* box = month_box(s, engine::Month{month});
  if (!box) return;
  if (const platform::Control* old = month_box(s, selected_month(s))) paint_normal(*old);
  paint_selected(*box);
  fecha(s).month.store(month);
}

// The year on display steps by one and wraps in four digits: 9999 + 1 is 0000,
// 0000 - 1 is 0001 (the sign is dropped).
void step_year(MonthPicker& s, int step) {
  engine::Digits<4> year{s.ui.box_aa.number(platform::box::caption)};
  year.store(static_cast<std::int64_t>(year.value()) + step);
  fecha(s).year.store(static_cast<std::int64_t>(year.value()));
  s.ui.box_aa.set(platform::box::caption, year.text());
}

void previous_year(MonthPicker& s, platform::EventArgs&) {
  step_year(s, -1);
}
void next_year(MonthPicker& s, platform::EventArgs&) {
  step_year(s, +1);
}

void accept(MonthPicker& s, platform::EventArgs&) {
  s.ui.form.end_form();
}

void cancel(MonthPicker& s, platform::EventArgs&) {
  vismarc::DdMmYyyy f = fecha(s);
  f.month.assign(s.mes_anno_entrada.month.text());
  f.year.assign(s.mes_anno_entrada.year.text());
  s.ui.form.end_form(vismarc::kMonthPickerCancelled);
}

// --- Keyboard mode: each key is the click it stands for.

// The month an arrow selects from `from` in four columns of three rows; none
// past the first or last month. With no month selected, any arrow selects
// January.
std::optional<int> month_for_arrow(engine::Month from, int code) {
  namespace key = platform::key;
  int step = 0;
  switch (code) {
    case key::kLeft:
      step = -1;
      break;
    case key::kRight:
      step = +1;
      break;
    case key::kUp:
      step = -4;
      break;
    case key::kDown:
      step = +4;
      break;
    default:
      return std::nullopt;
  }
  if (!from.ok()) return 1;
  const int to = static_cast<int>(from) + step;
  if (to < 1 || to > kMonthCount) return static_cast<int>(from);
  return to;
}

// Keys with Control or Alt held are left to others (Alt+F4 to the window
// system).
void move_by_key(MonthPicker& s, platform::EventArgs& args) {
  namespace key = platform::key;
  if (!s.keyboard || (args.shift & (platform::kControlHeld | platform::kAltHeld)) != 0) return;
  const int code = args.key_code;
  if (const std::optional<int> month = month_for_arrow(selected_month(s), code)) {
    select_month(s, *month);
  } else if (code == key::kPageUp) {
    previous_year(s, args);
  } else if (code == key::kPageDown) {
    next_year(s, args);
  } else if (code == key::kReturn) {
    accept(s, args);
  } else if (code == key::kEscape) {
    cancel(s, args);
  } else {
    return;
  }
  args.key_code = 0;
  focus_selected(s);
}

void drag_start(MonthPicker& s, platform::EventArgs& args) {
  s.drag.mouse_down(args);
}
void drag_move(MonthPicker& s, platform::EventArgs& args) {
  s.drag.mouse_move(s.ui.form, args);
}
void drag_end(MonthPicker& s, platform::EventArgs&) {
  s.drag.mouse_up(s.ui.form);
}

using platform::Event;
using platform::kFormObject;

MonthPicker state;
Controls& ui = state.ui;

// Every control the handlers address, named once; the rows below name the handles.
const platform::ControlName kControls[] = {
    {"Box-AA", ui.box_aa},
    {"PANTA-MESES", ui.panta_meses},
    {"BoxMeses", ui.box_meses},
    {"Box-AALeft", ui.box_aa_left},
    {"Box-AARight", ui.box_aa_right},
    {"Box-BTNAce", ui.box_btn_ace},
    {"Box-BTNCan", ui.box_btn_can},
};

// No KeyPress row: Esc does nothing in this dialog, unless the caller asked
// for keyboard mode (move_by_key).
const platform::Handler<MonthPicker> kTable[] = {
    {kFormObject, Event::FormOpen, open_form},
    {kFormObject, Event::KeyDown, move_by_key},
    {kFormObject, Event::MouseDown, drag_start},
    {kFormObject, Event::MouseMove, drag_move},
    {kFormObject, Event::MouseUp, drag_end},
    {ui.box_meses, Event::MouseEnter, highlight_month},
    {ui.box_meses, Event::MouseLeave, unhighlight_month},
    {ui.box_meses, Event::Click, select_month},
    {ui.box_aa_left, Event::Click, previous_year},
    {ui.box_aa_right, Event::Click, next_year},
    {ui.box_btn_ace, Event::Click, accept},
    {ui.box_btn_can, Event::Click, cancel},
};

platform::Program<MonthPicker> program{"F-MESES", kTable, state};

}  // namespace

void MonthPicker::attach(platform::Form f) {
  ui.form = f;
  platform::bind_controls(f, kControls);
}

}  // namespace months

FORMRT_PROGRAM_ENTRY("F-MESES", f_meses_entry, months::program)
