#pragma once

// The parameter block of F-MESES: the five shared items a caller fills before
// RunForm("F-MESES", "Vismarc.DLL") and reads after it. The dialog and its
// callers declare them from this one header, so that names and lengths always
// match. FECHA-LINK and the place and size items are the calendar's too: one
// storage per name, whichever block declares it. Header only: a caller
// includes it without linking anything of Vismarc.

#include "vismarc/formrt/form.h"
#include "vismarc/formrt/shared.h"

namespace vismarc {

// What run_form("F-MESES", ...) hands its caller as the form's result:
// Cancelar ends with kMonthPickerCancelled; Aceptar and a close request end
// with 0. FECHA-LINK alone cannot tell them apart: Cancelar restores the month
// and year of the entry, which Aceptar may return unchanged too.
inline constexpr int kMonthPickerAccepted = 0;
inline constexpr int kMonthPickerCancelled = 2;

struct MonthPickerItems {
  platform::SharedItem fecha_link{"FECHA-LINK", 8};  // DDMMYYYY; the month and year chosen
  platform::SharedInt32 left_link{"LEFT-LINK"};      // 0 means 400
  platform::SharedInt32 top_link{"TOP-LINK"};        // 0 means 400
  platform::SharedInt32 width_link{"WIDTH-LINK"};    // 0 means 302
  platform::SharedInt32 height_link{"HEIGHT-LINK"};  // 0 means 345
  // Beyond the five: "S" asks for keyboard mode (vismarc/dialog.h), as in the
  // calendar, whose item it is too.
  platform::SharedItem teclado_link{"TECLADO-LINK", 1};

  // Binds every item; call on the program's first entry.
  void bind_items(platform::Where where = platform::Where::current()) {
    fecha_link.bind(where);
    teclado_link.bind(where);
    for (platform::SharedInt32* item : {&left_link, &top_link, &width_link, &height_link}) {
      item->bind(where);
    }
  }
};

}  // namespace vismarc
