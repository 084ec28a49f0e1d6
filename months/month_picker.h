#pragma once

// F-MESES, the month picker: twelve month boxes, a year between two arrows,
// "Aceptar" and "Cancelar". The caller passes a date DDMMYYYY in FECHA-LINK and
// reads the chosen month and year back from it; the day is never looked at.
//
// The selected month exists only as the month digits of FECHA-LINK, so every
// handler reads it afresh there. A month outside 01 to 12 with a non-zero year
// selects no box: every box then lights up under the pointer, a click selects
// that box and writes its month, "Aceptar" without a click returns FECHA-LINK
// as it came and "Cancelar" restores it as it came.
//
// Digits are read by the low four bits of each character, as in every digit
// field: a blank counts as 0, and so does a character whose low bits are above
// 9 (":" to "?"); " 4" is April, "@@@@" no year. The year box shows the year's
// characters up to the first blank, as they are ("20X3", or nothing for
// " 999"). An arrow reads that caption as a number: an empty one is 0, one that
// is no number fails, is reported and counts as 0, so either arrow gives 0001.
// Position and size are the caller's as given; only a zero takes its default.

#include <array>

#include "engine/digits.h"
#include "vismarc/formrt/form.h"
#include "vismarc/month_picker_items.h"
#include "vismarc/window_drag.h"

namespace months {

inline constexpr int kMonthCount = 12;

// The controls the handlers address, bound by name whenever a new form opens.
struct Controls {
  platform::Form form;
  platform::Control box_aa;
  platform::Control panta_meses;
  std::array<platform::Control, kMonthCount> box_meses;
  platform::Control box_aa_left, box_aa_right, box_btn_ace, box_btn_can;
};

// The program F-MESES: the caller's items, the controls and the working
// storage, alive while the library is loaded and kept between calls.
struct MonthPicker {
  vismarc::MonthPickerItems items;
  Controls ui;

  // The month and year as they stood once opening finished.
  struct {
    engine::Digits<4> year;
    engine::Digits<2> month;
  } mes_anno_entrada;
  vismarc::WindowDrag drag;
  // Keyboard mode, asked for by the caller of this open (TECLADO-LINK "S"):
  // the arrows select among the twelve months, Page Up and Down step the
  // year, Return is Aceptar and Esc Cancelar, each through the handler of
  // that click; the focus is on the month selected.
  bool keyboard = false;

  void bind_items() { items.bind_items(); }
  void attach(platform::Form f);
};

}  // namespace months
