#pragma once

// The parameter block of F-CALENDARIO: the eleven shared items a caller fills
// before RunForm("F-CALENDARIO", "Vismarc.DLL") and reads after it. The dialog
// and its callers declare them from this one header, so that names and lengths
// always match (a different length would leave one side on a private copy).
// Header only: a caller includes it without linking anything of Vismarc.

#include "vismarc/formrt/form.h"
#include "vismarc/formrt/shared.h"

namespace vismarc {

struct CalendarItems {
  platform::SharedItem dia_sem_link{"DIA-SEM-LINK", 1};    // weekday of the 1st, Monday-first
  platform::SharedItem fecha_link{"FECHA-LINK", 8};        // DDMMYYYY; year 0000 means today
  platform::SharedItem num_sem_link{"NUM-SEM-LINK", 2};    // ISO week picked; "00" after Esc
  platform::SharedInt32 left_link{"LEFT-LINK"};            // 0 means 400
  platform::SharedInt32 top_link{"TOP-LINK"};              // 0 means 400
  platform::SharedInt32 width_link{"WIDTH-LINK"};          // 0 means 302
  platform::SharedInt32 height_link{"HEIGHT-LINK"};        // 0 means 345
  platform::SharedItem btntoday_link{"BTNTODAY-LINK", 1};  // 1 shows "Hoy", 0 hides it
  platform::SharedItem colsem_link{"COLSEM-LINK", 1};      // 0 hides the week column
  platform::SharedItem time_link{"TIME-LINK", 1};          // 1 shows the clock
  platform::SharedItem date_link{"DATE-LINK", 1};          // 1 shows the date line
  // Beyond the eleven: "S" asks for keyboard mode (vismarc/dialog.h); a caller
  // who never declares it gets the raw protocol.
  platform::SharedItem teclado_link{"TECLADO-LINK", 1};

  // Binds every item; call on the program's first entry.
  void bind_items(platform::Where where = platform::Where::current()) {
    for (platform::SharedItem* item : {&dia_sem_link, &fecha_link, &num_sem_link, &btntoday_link,
                                       &colsem_link, &time_link, &date_link, &teclado_link}) {
      item->bind(where);
    }
    for (platform::SharedInt32* item : {&left_link, &top_link, &width_link, &height_link}) {
      item->bind(where);
    }
  }
};

}  // namespace vismarc
