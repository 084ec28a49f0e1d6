// F-CALENDARIO opened with arbitrary bytes in its eleven shared items, then a
// script of input: clicks, double clicks and hovers on whatever the pointer can
// reach, keys, the clock's ticks, typing into the entry fields, the scroll
// bars, drags of the background and close requests; Esc when the script has
// not ended the dialog. Checks that it ends only by its own ways (a double
// click on a day, Esc, a close request), that no runtime call fails but the
// refusal of a typed text, and that the items hold only what it may write:
//   the switches as given; the placement as given, or its default for a 0;
//   DIA-SEM-LINK a weekday 1 to 7 or 9;
//   after a pick: a real date in FECHA-LINK, its ISO week in NUM-SEM-LINK and
//   the weekday of its month's 1st in DIA-SEM-LINK, by std::chrono;
//   after a cancel: NUM-SEM-LINK "00" and in FECHA-LINK only digits where
//   bytes changed; with nothing done before, FECHA-LINK as opened (today for a
//   zero year; a field may come back as the digits of its value) and
//   DIA-SEM-LINK the weekday of its month's 1st, or 9 when the month or the
//   year (1700 to 2300) cannot be shown.

#include <QAbstractSlider>
#include <QLineEdit>
#include <QScrollBar>
#include <cstdint>
#include <string>
#include <vector>

#include "dialog_input.h"

namespace {

using fuzz::Block;
using fuzz::Bytes;
using platform::Event;

std::string day_box(int row, int element) {
  return "Box-F" + std::to_string(row) + "(" + std::to_string(element) + ")";
}

std::vector<std::string> make_targets() {
  std::vector<std::string> t = {"Box-PageLeft", "Box-PageRight", "Box-Info",   "Box-BTNHOY",
                                "Box-PageUp",   "Box-PageDown",  "Box-InfoAA", "INFO1",
                                "Box-LBLSEM",   "HORA",          "CAMPO-FECHA"};
  for (int i = 1; i <= 12; ++i) t.push_back("BoxMeses(" + std::to_string(i) + ")");
  for (int i = 1; i <= 12; ++i) t.push_back("BOXANNOS(" + std::to_string(i) + ")");
  for (int r = 1; r <= 6; ++r) {
    for (int e = 1; e <= 8; ++e) t.push_back(day_box(r, e));
  }
  return t;
}

bool is_day(const std::string& control) {
  return control.starts_with("Box-F") && control.size() == 9 && control[7] >= '1' &&
         control[7] <= '7';
}

const std::vector<std::string>& targets() {
  static const std::vector<std::string> t = make_targets();
  return t;
}

enum class End { None, Pick, Cancel, Other };

struct Run {
  End end = End::None;
  std::string ended_by;  // the step that ended the dialog
  int steps = 0;         // steps that reached the dialog before the end
};

// Clicks as the Box raises them for a double click: Click, then DblClick.
void double_click(QWidget* window, const std::string& control) {
  fuzz::raise(window, control, Event::Click);
  fuzz::raise(window, control, Event::DblClick);
}

void type_into(QWidget* window, Bytes& script) {
  const std::uint8_t how = script.byte();
  auto* edit = qobject_cast<QLineEdit*>(fuzz::control_of(window, how & 1 ? "CAMPO2" : "CAMPO1"));
  std::string text;
  for (const std::uint8_t b : script.take(how >> 1 & 7)) text += static_cast<char>(' ' + b % 95);
  if (!fuzz::keyboard_reaches(edit)) return;
  // Select all, type, Enter.
  edit->setText(QString::fromStdString(text));
  Q_EMIT edit->editingFinished();
}

void scroll(QWidget* window, Bytes& script) {
  const std::uint8_t how = script.byte();
  auto* bar = qobject_cast<QScrollBar*>(fuzz::control_of(window, how & 1 ? "SCROLL2" : "SCROLL1"));
  const std::int16_t to = script.int16();
  if (!fuzz::pointer_reaches(window, how & 1 ? "SCROLL2" : "SCROLL1") &&
      !fuzz::keyboard_reaches(bar)) {
    return;
  }
  static constexpr QAbstractSlider::SliderAction kSteps[] = {
      QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
      QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub};
  const int action = how >> 1 & 7;
  if (action < 4) {
    bar->triggerAction(kSteps[action]);
  } else {  // dragged to a place of the range
    const long span = static_cast<long>(bar->maximum()) - bar->minimum() + 1;
    bar->setValue(static_cast<int>(bar->minimum() + static_cast<std::uint16_t>(to) % span));
  }
  if (how & 0x80) {  // the button released over the bar
    platform::EventArgs args;
    args.button = 1;
    fuzz::raise(window, how & 1 ? "SCROLL2" : "SCROLL1", Event::MouseUp, args);
  }
}

// One step of the script; the name of what it did when it may have ended the
// dialog, else empty.
std::string step(QWidget* window, Bytes& script, End& end_kind) {
  const std::uint8_t op = script.byte();
  const std::uint8_t arg = script.byte();
  const auto& t = targets();
  const std::string& control = t[arg % t.size()];
  const bool reaches = fuzz::pointer_reaches(window, control);
  end_kind = End::Other;
  switch (op % 11) {
    case 0:
      if (reaches) fuzz::raise(window, control, Event::Click);
      return "click " + control;
    case 1:
    case 2: {
      // Double clicks aimed at the days (case 2) make picks common.
      const std::string& box = op % 11 == 1 ? control : t[t.size() - 48 + arg % 48];
      if (!fuzz::pointer_reaches(window, box)) return {};
      double_click(window, box);
      if (is_day(box)) end_kind = End::Pick;
      return "double click " + box;
    }
    case 3:
      if (reaches) fuzz::raise(window, control, Event::MouseEnter);
      return "enter " + control;
    case 4:
      if (reaches) fuzz::raise(window, control, Event::MouseLeave);
      return "leave " + control;
    case 5: {
      platform::EventArgs args;
      args.key_code = arg;
      fuzz::raise(window, platform::kFormObject, Event::KeyPress, args);
      if (arg == 27) end_kind = End::Cancel;
      return "key " + std::to_string(arg);
    }
    case 6:
      fuzz::raise(window, "TIMER1", Event::Timer);
      return "tick";
    case 7:
      type_into(window, script);
      return "typing";
    case 8:
      scroll(window, script);
      return "scroll";
    case 9:
      fuzz::background_mouse(window, script);
      return "background mouse";
    default:
      fuzz::close_request(window);
      end_kind = End::Cancel;
      return "close request";
  }
}

void check_pick(const fuzz::Items& items) {
  const std::string_view fecha = items.fecha_link.text();
  const auto date = fuzz::date_of(fecha);
  FUZZ_CHECK(date.has_value(), "picked FECHA-LINK " << fuzz::quoted(fecha) << " is no date");
  const int year = static_cast<int>(date->year());
  FUZZ_CHECK(year >= 1700 && year <= 2300, "picked a day of " << year);
  FUZZ_CHECK(
      items.num_sem_link.text() == fuzz::two_digits(fuzz::iso_week(*date)),
      "NUM-SEM-LINK " << fuzz::quoted(items.num_sem_link.text()) << " for " << fuzz::quoted(fecha));
  const std::chrono::sys_days first{date->year() / date->month() / 1};
  FUZZ_CHECK(
      items.dia_sem_link.text() == std::to_string(fuzz::monday_first(first)),
      "DIA-SEM-LINK " << fuzz::quoted(items.dia_sem_link.text()) << " for " << fuzz::quoted(fecha));
}

void check_cancel(const fuzz::Items& items, const std::string& opened, bool nothing_before) {
  const std::string_view fecha = items.fecha_link.text();
  FUZZ_CHECK(items.num_sem_link.text() == "00",
             "NUM-SEM-LINK " << fuzz::quoted(items.num_sem_link.text()) << " after a cancel");
  for (std::size_t i = 0; i < fecha.size(); ++i) {
    FUZZ_CHECK(fecha[i] == opened[i] || (fecha[i] >= '0' && fecha[i] <= '9'),
               "FECHA-LINK " << fuzz::quoted(fecha) << " from " << fuzz::quoted(opened));
  }
  if (!nothing_before) return;
  // The holders may write a field back as the digits of the value it had.
  for (const auto& [at, n] : {std::pair{0, 2}, {2, 2}, {4, 4}}) {
    const std::string_view now = fecha.substr(at, n);
    const std::string_view was = std::string_view(opened).substr(at, n);
    FUZZ_CHECK(
        now == was || (fuzz::all_digits(now) && fuzz::digits_value(now) == fuzz::digits_value(was)),
        "FECHA-LINK " << fuzz::quoted(fecha) << " for " << fuzz::quoted(opened)
                      << " after Esc at once");
  }
  const int month = fuzz::digits_value(std::string_view(opened).substr(2, 2));
  const int year = fuzz::digits_value(std::string_view(opened).substr(4, 4));
  std::string weekday = "9";
  if (month >= 1 && month <= 12 && year >= 1700 && year <= 2300) {
    const std::chrono::sys_days first{std::chrono::year{year} /
                                      std::chrono::month{static_cast<unsigned>(month)} / 1};
    weekday = std::to_string(fuzz::monday_first(first));
  }
  FUZZ_CHECK(items.dia_sem_link.text() == weekday,
             "DIA-SEM-LINK " << fuzz::quoted(items.dia_sem_link.text()) << " for "
                             << fuzz::quoted(opened) << ", not " << weekday);
}

void check_run(fuzz::DialogInput& input, fuzz::Items& items) {
  const Block& in = input.block;
  Bytes& script = input.script;
  // FECHA-LINK as the open sequence leaves it: today for a zero year.
  const std::string opened = fuzz::opened_fecha(input, "05042023");

  fuzz::Reports reports;
  std::size_t typing_reports = 0;
  Run run;
  fuzz::ShownScript shown([&](QWidget* window) {
    while (!script.empty() && platform::detail::form_open(window)) {
      End kind = End::None;
      const std::size_t reports_before = reports.all().size();
      const std::string what = step(window, script, kind);
      // A typed text that is no number, or out of range, is refused with a report.
      if (what == "typing") typing_reports += reports.all().size() - reports_before;
      if (!platform::detail::form_open(window)) {
        run.end = kind;
        run.ended_by = what;
        return;
      }
      if (!what.empty()) ++run.steps;
    }
    platform::EventArgs esc;
    esc.key_code = 27;
    fuzz::raise(window, platform::kFormObject, Event::KeyPress, esc);
    if (!platform::detail::form_open(window)) {
      run.end = End::Cancel;
      run.ended_by = "Esc at the end";
    }
  });
  fuzz::run_dialog("F-CALENDARIO", shown, reports);
  FUZZ_CHECK(run.end != End::None, "Esc did not end the dialog");
  FUZZ_CHECK(run.end != End::Other, "the dialog ended on " << run.ended_by);
  FUZZ_CHECK(reports.all().size() == typing_reports, "failed runtime calls:" << reports.joined());

  const std::pair<const platform::SharedItem*, std::size_t> switches[] = {
      {&items.btntoday_link, fuzz::kBtnToday},
      {&items.colsem_link, fuzz::kColSem},
      {&items.time_link, fuzz::kTime},
      {&items.date_link, fuzz::kDate}};
  for (const auto& [item, at] : switches) fuzz::check_unchanged(*item, in, at);
  fuzz::check_placement(items, in);
  const char dia = items.dia_sem_link.bytes()[0];
  FUZZ_CHECK((dia >= '1' && dia <= '7') || dia == '9', "DIA-SEM-LINK " << fuzz::quoted({&dia, 1}));
  if (run.end == End::Pick) {
    check_pick(items);
  } else {
    check_cancel(items, opened, run.steps == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::check_dialog_input(data, size, check_run);
}
