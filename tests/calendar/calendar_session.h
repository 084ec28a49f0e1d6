#pragma once

// F-CALENDARIO run as a caller runs it: the eleven shared items in, RunForm,
// the items out; the controls read back from the widgets.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/form_driver.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/shared.h"

namespace calendar_test {

using form_test::FormSession;
using platform::Event;

// Today for every test unless a test says otherwise: Wednesday 5 April 2023.
constexpr std::int32_t kToday = 20230405;
constexpr std::int32_t kTimeOfDay = 9050700;
constexpr std::int32_t kWednesday = 3;

constexpr std::string_view kForm = "F-CALENDARIO";

constexpr std::int64_t kWhite = 0xFFFFFF;
constexpr std::int64_t kBlack = 0x000000;
constexpr std::int64_t kRed = 0x0000FF;
constexpr std::int64_t kBlue = 0xB06D00;
constexpr std::int64_t kGrey = 0x808080;
constexpr std::int64_t kWeekFace = 0xF5F5F5;
constexpr std::int64_t kHoverFace = 0xE5D7CA;
constexpr std::int64_t kButtonFace = 0x8000000F;

// The caller's side of the eleven items.
struct Caller {
  platform::SharedItem dia_sem{"DIA-SEM-LINK", 1};
  platform::SharedItem fecha{"FECHA-LINK", 8};
  platform::SharedItem num_sem{"NUM-SEM-LINK", 2};
  platform::SharedInt32 left{"LEFT-LINK"};
  platform::SharedInt32 top{"TOP-LINK"};
  platform::SharedInt32 width{"WIDTH-LINK"};
  platform::SharedInt32 height{"HEIGHT-LINK"};
  platform::SharedItem btntoday{"BTNTODAY-LINK", 1};
  platform::SharedItem colsem{"COLSEM-LINK", 1};
  platform::SharedItem time{"TIME-LINK", 1};
  platform::SharedItem date{"DATE-LINK", 1};

  Caller();
  void set_fecha(std::string_view v) { v.copy(fecha.bytes().data(), 8); }
  // BTNTODAY, COLSEM, TIME, DATE in this order, e.g. "1101".
  void set_switches(std::string_view four);
  void set_place(std::int32_t l, std::int32_t t, std::int32_t w, std::int32_t h);
  std::string fecha_text() const { return std::string(fecha.text()); }
  std::string num_sem_text() const { return std::string(num_sem.text()); }
  std::string dia_sem_text() const { return std::string(dia_sem.text()); }
};

// "Box-F2(3)"
std::string day_box(int row, int element);
std::string month_box(int m);
std::string year_box(int j);

// "Abril     ": the ten-character month name INFO1 shows.
std::string month_name_field(int month);
// "Abril de 2023".
std::string title(int month, int year);

// The eight captions of a row, each trimmed of its leading blank: {"27", ..., "13"}.
std::vector<std::string> row_captions(FormSession& s, int row);

// Raises `event` on a control as the runtime would, with the element index of
// a group member ("BoxMeses(4)") filled in.
void raise(FormSession& s, std::string_view control, Event event);

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the dialog with `entry` in FECHA-LINK; the script must end it.
  void run(std::string_view entry, const form_test::Script& script);
  // Esc through the keyboard.
  static void press_esc(FormSession& s);
  // The real pointer onto a control, from elsewhere in the window: a first move
  // into a fresh window enters no control.
  static void point_at(FormSession& s, std::string_view control);

  // Every holder of the month on display shows month/year: FECHA-LINK, both
  // entry fields and scroll bars, INFO1, the title, the month panel's mark and
  // the grid (the 1st in its weekday's column, the last day after it, nothing
  // beyond). `fields` false skips the entry fields (after a refused typing).
  void expect_month_on_display(FormSession& s, int month, int year, bool fields = true);
  // Only month box `selected` (0: none) has the selected look.
  static void expect_month_marked(FormSession& s, int selected);

  Caller caller;
  form_test::ErrorLog errors;
  form_test::FixedClock clock{kToday, kTimeOfDay, kWednesday};
  bool errors_expected = false;
};

}  // namespace calendar_test
