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
#include "vismarc/calendar_items.h"

namespace demo {

// The working storage of DEMOCAL, with the calendar's parameter block (the
// month picker shares FECHA-LINK and the position and size items of it).
struct Democal : vismarc::CalendarItems {
  // "MM/YYYY" as the month picker left it; characters the last answer did not
  // reach keep what an earlier one put there.
  std::array<char, 7> mes_anno_texto{' ', ' ', ' ', ' ', ' ', ' ', ' '};

  platform::Form form;
  platform::Control cm_text5;  // the date, held as ddMMyyyy
  platform::Control cm_text6;  // the week number
  platform::Control cm_text7;  // month and year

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
