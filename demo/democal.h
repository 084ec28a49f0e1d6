#pragma once

// DEMOCAL, the main form of Tornel: a date field, a week-number field and a
// month/year field, filled from the two dialogs of Vismarc. Tornel never links
// Vismarc: each handler names the library and the dialog in its run_form call,
// and the two sides exchange data only through the shared items below.

#include <array>
#include <string_view>

#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/shared.h"

namespace demo {

// The working storage of DEMOCAL. The lengths of the items are those the dialogs
// declare; a different one would leave this program on a private copy.
struct Democal {
  platform::SharedItem dia_sem_link{"DIA-SEM-LINK", 1};
  platform::SharedItem fecha_link{"FECHA-LINK", 8};
  platform::SharedItem num_sem_link{"NUM-SEM-LINK", 2};
  platform::SharedInt32 left_link{"LEFT-LINK"};
  platform::SharedInt32 top_link{"TOP-LINK"};
  platform::SharedInt32 width_link{"WIDTH-LINK"};
  platform::SharedInt32 height_link{"HEIGHT-LINK"};
  platform::SharedItem btntoday_link{"BTNTODAY-LINK", 1};
  platform::SharedItem colsem_link{"COLSEM-LINK", 1};
  platform::SharedItem time_link{"TIME-LINK", 1};
  platform::SharedItem date_link{"DATE-LINK", 1};

  // "MM/YYYY" as the month picker left it; characters the last answer did not
  // reach keep what an earlier one put there.
  std::array<char, 7> mes_anno_texto{' ', ' ', ' ', ' ', ' ', ' ', ' '};

  platform::Form form;
  platform::Control cm_text5;  // the date, held as ddMMyyyy
  platform::Control cm_text6;  // the week number
  platform::Control cm_text7;  // month and year

  void bind_items();
  void attach(platform::Form f);
};

// The entry the runtime calls for every event of the form DEMOCAL.
platform::ProgramEntry democal_entry() noexcept;

// Where the dialogs open: right of the main form, 10 units away, at its top.
inline constexpr int kDialogGap = 10;
inline constexpr int kDialogWidth = 300;
inline constexpr int kDialogHeight = 300;

// The library and programs the handlers run, as a caller writes them.
inline constexpr std::string_view kLibrary = "Vismarc.DLL";
inline constexpr std::string_view kCalendarProgram = "F-CALENDARIO";
inline constexpr std::string_view kMonthProgram = "F-MESES";

}  // namespace demo
