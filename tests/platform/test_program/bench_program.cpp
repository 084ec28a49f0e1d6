// B-SESENTA: the benchmark's form of 60 controls. Its FormOpen writes what a
// dialog's open writes (the title, the captions of the day boxes).

#include <string>

#include "platform/program.h"

namespace {

struct Sesenta {
  platform::Form form;
  void bind_items() {}
  void attach(platform::Form f) { form = f; }
};
Sesenta sesenta;

void open(Sesenta& s, platform::EventArgs&) { s.form.control("Box-Info").set_text("caption", "Abril de 2023"); }

const platform::Handler<Sesenta> kTable[] = {
    {platform::kFormObject, platform::Event::FormOpen, open},
};
platform::Program<Sesenta> program{"B-SESENTA", kTable, sesenta};

}  // namespace

FORM_PROGRAM_ENTRY("B-SESENTA", sesenta_entry, program)
