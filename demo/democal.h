#pragma once

// DEMOCAL, the main form of Tornel: a date field, a week-number field and a
// month/year field, filled from the two dialogs of Vismarc. Tornel never links
// Vismarc: each handler names the library and the dialog in its run_form call,
// and the two sides exchange data only through the shared items below.

#include <array>
#include <string_view>

#include "vismarc/calendar_items.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/month_picker_items.h"

namespace demo {

// The program DEMOCAL: the parameter blocks of both dialogs (they share
// FECHA-LINK and the place and size items, one storage per name), its controls
// and its working storage.
struct Democal {
  vismarc::CalendarItems calendar;
  vismarc::MonthPickerItems month_picker;

  platform::Form form;
  platform::Control cm_text5;  // the date, held as ddMMyyyy
  platform::Control cm_text6;  // the week number
  platform::Control cm_text7;  // month and year
  platform::Control box_lblfecha, box_lblfecha1, box_btnsalir;
  platform::Control cm_static4, cm_static5, cm_static6;  // the fields' labels

  // "MM/YYYY" as the month picker left it; characters the last answer did not
  // reach keep what an earlier one put there.
  std::array<char, 7> mes_anno_texto{' ', ' ', ' ', ' ', ' ', ' ', ' '};
  bool keyboard = false;  // the dialogs run in keyboard mode

  void bind_items() {
    calendar.bind_items();
    month_picker.bind_items();
  }
  void attach(platform::Form f);
};

// The entry the runtime calls for every event of the form DEMOCAL.
platform::ProgramEntry democal_entry() noexcept;

// Runs both dialogs in keyboard mode (Tornel --keyboard), or as the raw
// protocol has them (the default); for the forms that open after the call.
void set_keyboard_mode(bool on) noexcept;

// Where the dialogs open: right of the main form, 10 units away, at its top.
inline constexpr int kDialogGap = 10;
inline constexpr int kDialogWidth = 300;
inline constexpr int kDialogHeight = 300;

// The library and programs the handlers run, as a caller writes them.
inline constexpr std::string_view kLibrary = "Vismarc.DLL";
inline constexpr std::string_view kCalendarProgram = "F-CALENDARIO";
inline constexpr std::string_view kMonthProgram = "F-MESES";

}  // namespace demo
