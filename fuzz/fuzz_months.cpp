// F-MESES opened with arbitrary bytes in its five shared items (and in the six
// other items of the calendar, which it must leave alone), then a script of
// input: clicks, double clicks and hovers on whatever the pointer can reach,
// keys (Esc included: it does nothing here), drags of the background and
// close requests; Aceptar or Cancelar when the script has not ended the
// dialog. A model of the dialog follows the script: the month clicked last,
// the year the arrows step, the year box's caption. Checks after every step
// that the year box shows the model's caption and that the month boxes with
// the selected look are the model's month (none outside 1 to 12); at the end,
// that the dialog ended by its own ways (Aceptar, Cancelar, a close request),
// that FECHA-LINK holds the model's date (the date as opened after Cancelar),
// that the placement items hold their values or defaults, and that the only
// failed runtime call is an arrow reading a year that is no number.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialog_input.h"

namespace {

using fuzz::Block;
using fuzz::Bytes;
using platform::Event;

constexpr platform::Colour kSelectedFace = 0xB06D00;

const std::vector<std::string>& targets() {
  static const std::vector<std::string> t = [] {
    std::vector<std::string> out = {"Box-AALeft", "Box-AARight", "Box-BTNAce", "Box-BTNCan",
                                    "Box-AA"};
    for (int i = 1; i <= 12; ++i) out.push_back("BoxMeses(" + std::to_string(i) + ")");
    return out;
  }();
  return t;
}

// What the dialog should hold: FECHA-LINK's day, month and year, and the caption of Box-AA.
struct Model {
  std::string fecha;
  std::string caption;
  bool arrow_on_no_number = false;  // an arrow read a caption that is no number

  explicit Model(const std::string& opened) : fecha(opened) {
    caption = fecha.substr(4, 4);
    caption = caption.substr(0, caption.find(' '));
  }
  int month() const { return fuzz::digits_value(std::string_view(fecha).substr(2, 2)); }

  void choose(int m) { fecha.replace(2, 2, fuzz::two_digits(m)); }

  // The caption read as a number, unless it is no plain number ("" is 0).
  std::optional<int> caption_number() const {
    if (!fuzz::all_digits(caption)) return std::nullopt;
    return fuzz::digits_value(caption);
  }

  // After an arrow the dialog has written the year; `written` is FECHA-LINK's.
  void step_year(int step, std::string_view written) {
    const std::optional<int> n = caption_number();
    std::string year;
    if (n) {
      int v = (*n + step) % 10000;
      if (v < 0) v = -v;
      year = fuzz::two_digits(v / 100) + fuzz::two_digits(v % 100);
    } else {
      // What a caption that is no number reads as is the runtime's matter:
      // only four digits are certain.
      arrow_on_no_number = true;
      year = std::string(written.substr(4, 4));
      FUZZ_CHECK(fuzz::all_digits(year), "an arrow wrote the year " << fuzz::quoted(year));
    }
    fecha.replace(4, 4, year);
    caption = year;
  }
};

struct Run {
  std::string ended_by;
  bool cancelled = false;
  bool ended_by_own_way = false;
};

void check_looks(QWidget* window, const Model& model) {
  QObject* aa = fuzz::control_of(window, "Box-AA");
  FUZZ_CHECK(aa != nullptr, "no control Box-AA");
  const QString caption = aa->property("caption").toString();
  FUZZ_CHECK(caption == QString::fromStdString(model.caption),
             "Box-AA shows " << fuzz::quoted(caption.toStdString()) << " for "
                             << fuzz::quoted(model.caption));
  const int m = model.month();
  for (int i = 1; i <= 12; ++i) {
    QObject* box = fuzz::control_of(window, "BoxMeses(" + std::to_string(i) + ")");
    FUZZ_CHECK(box != nullptr, "no control BoxMeses(" << i << ")");
    const bool selected = box->property("frontcolor").toUInt() == kSelectedFace;
    FUZZ_CHECK(selected == (i == m), "BoxMeses(" << i << ") " << (selected ? "" : "not ")
                                                 << "selected with month "
                                                 << fuzz::quoted(model.fecha.substr(2, 2)));
  }
}

// One step; sets run when the step ended the dialog.
void step(QWidget* window, Bytes& script, Model& model, const fuzz::Items& items, Run& run) {
  const std::uint8_t op = script.byte();
  const std::uint8_t arg = script.byte();
  const auto& t = targets();
  const std::string& control = t[arg % t.size()];
  const bool reaches = fuzz::pointer_reaches(window, control);
  std::string what;
  switch (op % 7) {
    case 0:
    case 1:  // a double click: Click, then DblClick, which no box here answers
      if (!reaches) return;
      what = (op % 7 ? "double click " : "click ") + control;
      fuzz::raise(window, control, Event::Click);
      if (control.starts_with("BoxMeses(")) model.choose(std::stoi(control.substr(9)));
      if (control == "Box-AALeft") model.step_year(-1, items.fecha_link.text());
      if (control == "Box-AARight") model.step_year(+1, items.fecha_link.text());
      run.ended_by_own_way = control == "Box-BTNAce" || control == "Box-BTNCan";
      run.cancelled = control == "Box-BTNCan";
      if (op % 7 == 1) fuzz::raise(window, control, Event::DblClick);
      break;
    case 2:
      if (reaches) fuzz::raise(window, control, Event::MouseEnter);
      what = "enter " + control;
      break;
    case 3:
      if (reaches) fuzz::raise(window, control, Event::MouseLeave);
      what = "leave " + control;
      break;
    case 4: {
      platform::EventArgs args;
      args.key_code = arg;
      fuzz::raise(window, platform::kFormObject, Event::KeyPress, args);
      what = "key " + std::to_string(arg);
      break;
    }
    case 5:
      fuzz::background_mouse(window, script);
      what = "background mouse";
      break;
    default:
      fuzz::close_request(window);
      what = "close request";
      run.ended_by_own_way = true;
      break;
  }
  if (!platform::detail::form_open(window)) {
    run.ended_by = what;
    return;
  }
  run.ended_by_own_way = false;
  run.cancelled = false;
  check_looks(window, model);
}

void check_run(fuzz::DialogInput& input, fuzz::Items& items) {
  const Block& in = input.block;
  Bytes& script = input.script;
  const std::uint8_t settings = input.settings;
  // FECHA-LINK as opening leaves it: day "00" and today's month and year for a zero year.
  const std::string opened = fuzz::opened_fecha(input, "00042023");
  Model model(opened);

  fuzz::Reports reports;
  Run run;
  fuzz::ShownScript shown([&](QWidget* window) {
    check_looks(window, model);
    while (!script.empty() && platform::detail::form_open(window)) {
      step(window, script, model, items, run);
    }
    if (!platform::detail::form_open(window)) return;
    const bool accept = (settings & fuzz::kEndWithAceptar) != 0;
    const char* button = accept ? "Box-BTNAce" : "Box-BTNCan";
    if (fuzz::pointer_reaches(window, button)) {
      fuzz::raise(window, button, Event::Click);
      run.ended_by = accept ? "Aceptar at the end" : "Cancelar at the end";
      run.cancelled = !accept;
    } else {  // a window too small to click in is closed
      fuzz::close_request(window);
      run.ended_by = "close request at the end";
    }
    run.ended_by_own_way = !platform::detail::form_open(window);
  });
  fuzz::run_dialog("F-MESES", shown, reports);
  FUZZ_CHECK(shown.left_open() == 0, "Aceptar or Cancelar did not end the dialog");
  FUZZ_CHECK(run.ended_by_own_way, "the dialog ended on " << run.ended_by);
  for (const platform::ErrorReport& r : reports.all()) {
    FUZZ_CHECK(model.arrow_on_no_number && r.message.find("caption of Box-AA") != std::string::npos,
               "failed runtime call:" << reports.joined());
  }

  const std::string expected = run.cancelled ? opened : model.fecha;
  FUZZ_CHECK(items.fecha_link.text() == expected,
             "FECHA-LINK " << fuzz::quoted(items.fecha_link.text()) << " for "
                           << fuzz::quoted(expected) << " (opened " << fuzz::quoted(opened)
                           << ", ended by " << run.ended_by << ")");
  fuzz::check_placement(items, in);
  const std::pair<const platform::SharedItem*, std::size_t> untouched[] = {
      {&items.dia_sem_link, fuzz::kDiaSem},    {&items.num_sem_link, fuzz::kNumSem},
      {&items.btntoday_link, fuzz::kBtnToday}, {&items.colsem_link, fuzz::kColSem},
      {&items.time_link, fuzz::kTime},         {&items.date_link, fuzz::kDate}};
  for (const auto& [item, at] : untouched) fuzz::check_unchanged(*item, in, at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::check_dialog_input(data, size, check_run);
}
