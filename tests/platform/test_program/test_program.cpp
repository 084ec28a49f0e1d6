// T-PRUEBA: a small form program that exercises the runtime from the inside.
// Its action is chosen by the shared item PRUEBA-ACCION (8 characters) that the
// test writes before run_form; the handlers then call the runtime as a dialog
// would, and record what reached them in PruebaLog.

#include "tests/platform/test_program/test_program.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "vismarc/formrt/program.h"
#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/shared.h"

FORMRT_RESOURCES_EXPORT

namespace {

PruebaLog g_log;

struct Prueba {
  platform::SharedItem accion{"PRUEBA-ACCION", 8, ' '};
  platform::SharedItem fecha{"FECHA-LINK", 8};
  platform::SharedInt32 left{"LEFT-LINK"};
  platform::Form form;
  platform::Control scroll2, campo1, info1;
  bool in_write = false;

  void bind_items() {
    accion.bind();
    fecha.bind();
    left.bind();
  }
  void attach(platform::Form f) {
    form = f;
    scroll2 = f.control("SCROLL2");
    campo1 = f.control("CAMPO1");
    info1 = f.control("INFO1");
  }
  bool action(const char* what) const { return accion.text().substr(0, std::strlen(what)) == what; }
};

Prueba prueba;

void open(Prueba& p, platform::EventArgs&) {
  ++g_log.form_open;
  if (p.action("ENDOPEN")) {
    p.form.end_form();
    return;
  }
  if (p.action("ERRORS")) {
    // Each of these fails; the handler goes on to the next statement. The lines
    // are recorded on the failing statements' own lines.
    // clang-format off
    p.form.control("Box-Uno").set_text("captoin", "x"); g_log.line_unknown_property = __LINE__;
    p.form.control("Box-Nada").set_text("caption", "x"); g_log.line_unknown_control = __LINE__;
    p.campo1.set_text("Text", "abc");
    const std::int64_t n = p.campo1.number("Text"); g_log.line_not_a_number = __LINE__;
    p.info1.set_number("Caption", n + 7);  // goes on: 0 + 7
    // clang-format on
    g_log.caption_after_errors = static_cast<int>(p.info1.number("Caption"));
    return;
  }
  if (p.action("KEYS")) {
    // The typed keys: a write and a read in the key's own type, the
    // conversions, a key every kind has used from another kind's namespace,
    // and three that fail as the string API's calls do.
    const platform::Control box = p.form.control("Box-Uno");
    box.set(platform::box::caption, "Dos");
    box.set(platform::box::frontcolor, 0xE5D7CA);
    box.set(platform::box::bordercornerlefttop, 7);
    box.set(platform::box::backshadow, true);
    p.info1.set(platform::box::visible, false);
    p.campo1.set_number(platform::text_box::text, 7);
    g_log.key_number_read = static_cast<int>(p.campo1.number(platform::text_box::text));
    p.scroll2.set(platform::scroll_bar::value, 1950);
    g_log.key_value_read = static_cast<int>(p.scroll2.get(platform::scroll_bar::value));
    g_log.key_flag_read = box.get(platform::box::backshadow) ? 1 : 0;
    // clang-format off
    box.set(platform::label::caption, "x"); g_log.line_key_of_another_kind = __LINE__;
    p.campo1.set(platform::text_box::text, "abc");
    static_cast<void>(p.campo1.number(platform::text_box::text)); g_log.line_key_not_a_number = __LINE__;
    box.set(platform::box::font, "Segoe UI, enorme"); g_log.line_key_bad_font = __LINE__;
    // clang-format on
    return;
  }
  if (p.action("MISMATCH")) {
    // The caller declared PRUEBA-LARGO with 5 characters.
    platform::SharedItem largo{"PRUEBA-LARGO", 3};
    // clang-format off
    largo.bind(); g_log.line_mismatch = __LINE__;
    // clang-format on
    g_log.mismatch_shared = largo.shared() ? 1 : 0;
    return;
  }
  if (p.action("SCROLL")) {
    p.in_write = true;
    p.scroll2.set_number("Value", 1899);  // below Min: held as written
    p.in_write = false;
    p.info1.set_number("Caption", p.scroll2.number("Value"));
    return;
  }
  if (p.action("HIGHBAR")) {
    p.scroll2.set_number("Value", 2300);  // above Max
    return;
  }
  if (p.action("SHARED")) {
    // Read the caller's date and answer through the item.
    std::string f(p.fecha.text());
    p.info1.set_text("Caption", f);
    std::memcpy(p.fecha.bytes().data(), "31122023", 8);
    p.left.set(p.left.get() + 1);
    return;
  }
  if (p.action("SIZE")) {
    p.form.set_number("Width", 150);  // half the designed 300 by 200
    p.form.set_number("Height", 100);
    return;
  }
  if (p.action("NOSIZE")) {
    p.form.set_number("Width", -10);
    p.form.set_number("Height", 0);
    return;
  }
  if (p.action("HUGESIZE")) {
    p.form.set_number("Width", 2147483647);
    p.form.set_number("Height", 2147483647);
    return;
  }
  if (p.action("POINTER")) {
    p.form.set_text("PointerName", "Cursor1");
    p.form.set_number("MousePointer", 99);
    return;
  }
  if (p.action("BADPTR")) {
    p.form.set_text("PointerName", "Nada");
    p.form.set_number("MousePointer", 99);
    return;
  }
  if (p.action("TIMER")) {
    p.form.control("TIMER1").set_number("Interval", 20);
    return;
  }
  if (p.action("READ")) {
    const platform::Control uno = p.form.control("Box-Uno");
    const auto keep = [](char(&to)[16], const std::string& text) {
      std::snprintf(to, sizeof to, "%s", text.c_str());
    };
    keep(g_log.caption_at_open, uno.get(platform::box::caption));
    keep(g_log.name_at_open, uno.get(platform::box::accessible_name));
    g_log.face_at_open = uno.get(platform::box::frontcolor);
    return;
  }
  if (p.action("NESTED")) return;  // the test runs T-PRUEBA again from a click
}

void activate(Prueba&, platform::EventArgs&) {
  ++g_log.form_activate;
}

void key(Prueba& p, platform::EventArgs& a) {
  ++g_log.key_presses;
  g_log.last_key = a.key_code;
  // DESCRIBE: 'r' says that what the Box-G group's texts follow has changed.
  if (p.action("DESCRIBE") && a.key_code == 'r') {
    p.form.accessible_texts_changed();
    a.key_code = 0;
    return;
  }
  if (a.key_code == 27) p.form.end_form();
  if (a.key_code == 'x') a.key_code = 0;  // swallowed
}

// Q is swallowed at its KeyDown: neither KeyPress nor the focused field sees it.
void key_down(Prueba&, platform::EventArgs& a) {
  ++g_log.key_downs;
  g_log.last_key_down = a.key_code;
  g_log.last_down_shift = a.shift;
  if (a.key_code == 'Q') a.key_code = 0;
}

void mouse_down(Prueba&, platform::EventArgs& a) {
  ++g_log.mouse_downs;
  g_log.last_x = a.x;
  g_log.last_y = a.y;
  g_log.last_button = a.button;
}
void mouse_move(Prueba&, platform::EventArgs& a) {
  ++g_log.mouse_moves;
  g_log.last_x = a.x;
  g_log.last_y = a.y;
}
void mouse_up(Prueba&, platform::EventArgs& a) {
  ++g_log.mouse_ups;
  g_log.last_x = a.x;
  g_log.last_y = a.y;
}

// The Visible actions: PANEL1 is hidden, then the handler marks step 1 and does
// what must (or must not) show the hide; step 2 once that call has returned.
void visibility_action(Prueba& p) {
  platform::Control panel = p.form.control("PANEL1");
  if (p.action("VFLIP")) {
    // Hidden, its boxes rewritten, shown again: the panel's widget need never hide.
    panel.set_flag("Visible", false);
    g_log.visible_after_hide = panel.flag("Visible") ? 1 : 0;
    g_log.step = 1;
    for (int i = 1; i <= 3; ++i) {
      p.form.control("Box-G", i).set_text("caption", std::to_string(10 + i));
    }
    panel.set_flag("Visible", true);
    g_log.visible_after_show = panel.flag("Visible") ? 1 : 0;
    g_log.step = 2;
    return;
  }
  if (p.action("VFOCUS")) {
    // PANEL2 holds the focus (CAMPO2): its hide moves the focus at once.
    g_log.step = 1;
    p.form.control("PANEL2").set_flag("Visible", false);
    g_log.step = 2;
    return;
  }
  panel.set_flag("Visible", false);
  g_log.visible_after_hide = panel.flag("Visible") ? 1 : 0;
  g_log.step = 1;
  if (p.action("VREFRESH")) p.form.refresh();
  if (p.action("VSETFOC")) p.campo1.set_focus();
  if (p.action("VACTIV")) p.form.activate_window();
  if (p.action("VENABLED")) p.form.control("CAMPO3").set_flag("Enabled", false);
  if (p.action("VFORMVIS")) p.form.set_flag("Visible", true);  // already shown
  if (p.action("VNESTED")) {
    std::memcpy(p.accion.bytes().data(), "        ", 8);
    platform::run_form("T-PRUEBA", "formrt_test_forms.DLL");
  }
  g_log.step = 2;
  if (p.action("VENABLED")) p.form.control("CAMPO3").set_flag("Enabled", true);
}

// Writes three properties of each of two kinds in an order that meets every
// case of the kind's memory of its last two lookups (the one before, the one
// before that, neither), reading each back after its write and all of them at
// the end of a round. Names of one length and one prefix ("bordercolor",
// "borderwidth"; "Caption", "Enabled") must not pass for each other.
struct PropSlot {
  platform::Control control;
  const char* name;
  char type;  // 't' text, 'n' number, 'c' colour, 'f' flag
  std::int64_t last = -1;

  void write(std::int64_t v) {
    last = v;
    switch (type) {
      case 't':
        control.set_text(name, "v" + std::to_string(v));
        break;
      case 'n':
        control.set_number(name, v % 50 + 1);
        break;
      case 'c':
        control.set_colour(name, static_cast<platform::Colour>(0x010203 * (v % 60 + 1)));
        break;
      default:
        control.set_flag(name, v % 2 == 1);
        break;
    }
  }
  bool holds_last() const {
    switch (type) {
      case 't':
        return control.text(name) == "v" + std::to_string(last);
      case 'n':
        return control.number(name) == last % 50 + 1;
      case 'c':
        return control.colour(name) == static_cast<platform::Colour>(0x010203 * (last % 60 + 1));
      default:
        return control.flag(name) == (last % 2 == 1);
    }
  }
};

void props_action(Prueba& p) {
  platform::Control box = p.form.control("Box-Uno");
  PropSlot slots[2][3] = {
      {{box, "caption", 't'}, {box, "bordercolor", 'c'}, {box, "borderwidth", 'n'}},
      {{p.info1, "Caption", 't'}, {p.info1, "Enabled", 'f'}, {p.info1, "Left", 'n'}},
  };
  // After 0,1 the next 0 is the lookup before last; 2 is neither; and so on.
  const int order[] = {0, 1, 0, 2, 1, 2, 2, 0, 1, 1, 0, 2};
  auto check = [](bool same) { g_log.prop_mismatches += same ? 0 : 1; };
  for (int round = 0; round < 3; ++round) {
    int step = 0;
    for (int k : order) {
      const std::int64_t v = round * 100 + step++;
      for (auto& kind : slots) {
        kind[k].write(v);
        check(kind[k].holds_last());
      }
    }
    for (auto& kind : slots) {
      for (const PropSlot& slot : kind) check(slot.holds_last());
    }
    ++g_log.prop_rounds;
  }
  // Left where the tests expect it, INFO1 enabled again.
  slots[1][2].control.set_number("Left", 15);
  slots[1][1].control.set_flag("Enabled", true);
}

void uno_click(Prueba& p, platform::EventArgs&) {
  ++g_log.clicks;
  g_log.last_click_index = 0;
  if (p.action("V")) {
    visibility_action(p);
    return;
  }
  if (p.action("PROPS")) {
    props_action(p);
    return;
  }
  if (p.action("PAINT0")) {
    // Nothing changed: the Refresh has nothing to paint.
    g_log.step = 1;
    p.form.refresh();
    g_log.step = 2;
    return;
  }
  if (p.action("PAINT")) {
    p.form.control("Box-G", 1).set_text("caption", "99");
    g_log.step = 1;
    p.form.refresh();
    g_log.step = 2;
    return;
  }
  if (p.action("NESTED")) {
    std::memcpy(p.accion.bytes().data(), "        ", 8);
    platform::run_form("T-PRUEBA", "formrt_test_forms.DLL");
  }
}

void note_click(char what) {
  const std::size_t n = std::strlen(g_log.click_order);
  if (n + 1 < sizeof g_log.click_order) g_log.click_order[n] = what;
}

void group_click(Prueba&, platform::EventArgs& a) {
  note_click('C');
  ++g_log.clicks;
  g_log.last_click_index = a.index;
}
void group_dbl(Prueba& p, platform::EventArgs& a) {
  note_click('D');
  ++g_log.dbl_clicks;
  g_log.last_click_index = a.index;
  p.form.control("Box-G", a.index).set_text("caption", "*");
}
void group_enter(Prueba& p, platform::EventArgs& a) {
  ++g_log.enters;
  g_log.last_hover_index = a.index;
  p.form.control("Box-G", a.index).set_flag("backshadow", true);
}
void group_leave(Prueba& p, platform::EventArgs& a) {
  ++g_log.leaves;
  g_log.last_hover_index = a.index;
  p.form.control("Box-G", a.index).set_flag("backshadow", false);
}

// DESCRIBE: element i of Box-G reads "Caja i", marked and selected while
// CAMPO1 holds i; in other actions the group is read by its captions.
void group_describe(Prueba& p, platform::EventArgs& a) {
  if (!p.action("DESCRIBE")) return;
  ++g_log.describes;
  const bool marked = p.campo1.number("Text") == a.index;
  const platform::Control box = p.form.control("Box-G", a.index);
  box.set(platform::box::accessible_name,
          "Caja " + std::to_string(a.index) + (marked ? ", marcada" : ""));
  box.set(platform::box::accessible_selected, marked);
}

void label_click(Prueba&, platform::EventArgs&) {
  note_click('C');
  ++g_log.label_clicks;
}
void label_dbl(Prueba&, platform::EventArgs&) {
  note_click('D');
}

void campo1_change(Prueba& p, platform::EventArgs&) {
  ++g_log.text_changes;
  p.info1.set_text("Caption", p.campo1.text("Text"));
}

void scroll_change(Prueba& p, platform::EventArgs&) {
  ++g_log.scroll_changes;
  g_log.scroll_value_in_change = static_cast<int>(p.scroll2.number("Value"));
  g_log.change_before_return = p.in_write ? 1 : 0;
}
void scroll_up(Prueba&, platform::EventArgs&) {
  ++g_log.scroll_mouse_ups;
}
void check_click(Prueba&, platform::EventArgs&) {
  ++g_log.check_clicks;
}
void tick(Prueba& p, platform::EventArgs&) {
  if (++g_log.timers == 3) p.form.control("TIMER1").set_number("Interval", 0);
}

using H = platform::Handler<Prueba>;
using platform::Event;
const H kTable[] = {
    {platform::kFormObject, Event::FormOpen, open},
    {platform::kFormObject, Event::FormActivate, activate},
    {platform::kFormObject, Event::KeyPress, key},
    {platform::kFormObject, Event::KeyDown, key_down},
    {platform::kFormObject, Event::MouseDown, mouse_down},
    {platform::kFormObject, Event::MouseMove, mouse_move},
    {platform::kFormObject, Event::MouseUp, mouse_up},
    {"Box-Uno", Event::Click, uno_click},
    {"Box-G", Event::Click, group_click},
    {"Box-G", Event::DblClick, group_dbl},
    {"Box-G", Event::MouseEnter, group_enter},
    {"Box-G", Event::MouseLeave, group_leave},
    {"Box-G", Event::Describe, group_describe},
    {"INFO1", Event::Click, label_click},
    {"INFO1", Event::DblClick, label_dbl},
    {"CAMPO1", Event::Change, campo1_change},
    {"SCROLL2", Event::Change, scroll_change},
    {"SCROLL2", Event::MouseUp, scroll_up},
    {"CmCheck1", Event::Click, check_click},
    {"TIMER1", Event::Timer, tick},
};

platform::Program<Prueba> program{"T-PRUEBA", kTable, prueba};

// T-MALA never opens (its layout is refused), so its table is empty.
struct Mala {
  void bind_items() {}
  void attach(platform::Form) {}
};
Mala mala;
platform::Program<Mala> mala_program{"T-MALA", std::span<const platform::Handler<Mala>>{}, mala};

}  // namespace

PruebaLog* prueba_log() {
  return &g_log;
}

void prueba_write_kept_form() {
  prueba.form.set_number("Left", 10);
}

FORMRT_PROGRAM_ENTRY("T-PRUEBA", prueba_entry, program)
FORMRT_PROGRAM_ENTRY("T-MALA", mala_entry, mala_program)
