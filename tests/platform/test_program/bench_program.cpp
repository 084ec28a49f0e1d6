// B-SESENTA: the benchmark's form of 60 controls. Its FormOpen writes the title
// as a dialog's open does; a click on Box-BTNHOY writes 1,000 day captions
// through the runtime by their typed key, as a grid paint does.

#include <array>
#include <string>

#include "vismarc/formrt/program.h"

namespace {

struct Sesenta {
  platform::Form form;
  std::array<platform::Control, 42> days;
  int round = 0;
  void bind_items() {}
  void attach(platform::Form f) {
    form = f;
    for (int i = 0; i < 42; ++i) days[static_cast<std::size_t>(i)] = f.control("Box-D", i + 1);
  }
};
Sesenta sesenta;

constexpr std::array<const char*, 31> kDays = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31"};

void open(Sesenta& s, platform::EventArgs&) {
  s.form.control("Box-Info").set(platform::box::caption, "Abril de 2023");
}

void write_captions(Sesenta& s, platform::EventArgs&) {
  ++s.round;
  for (int i = 0; i < 1000; ++i) {
    s.days[static_cast<std::size_t>(i % 42)].set(
        platform::box::caption, kDays[static_cast<std::size_t>((i + s.round) % 31)]);
  }
}

const platform::Handler<Sesenta> kTable[] = {
    {platform::kFormObject, platform::Event::FormOpen, open},
    {"Box-BTNHOY", platform::Event::Click, write_captions},
};
platform::Program<Sesenta> program{"B-SESENTA", kTable, sesenta};

}  // namespace

FORMRT_PROGRAM_ENTRY("B-SESENTA", sesenta_entry, program)
