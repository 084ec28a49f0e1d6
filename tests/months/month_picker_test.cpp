// F-MESES run as a caller runs it: shared items in, RunForm, shared items out.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QMetaType>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include "support/form_driver.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/formrt/shared.h"

namespace {

using form_test::FormSession;
using platform::Event;

// These colours are plain numbers with blue in the high byte and red in the low one: 0xB06D00
// holds B0 of blue, 6D of green and no red, which is the blue that expect_selected speaks of.
constexpr std::int64_t kSelectedFace = 0xB06D00;
constexpr std::int64_t kSelectedCaption = 0xFFFFFF;
constexpr std::int64_t kHoverFace = 0xE5D7CA;
constexpr std::int64_t kRestingFace = 0xFFFFFF;
constexpr std::int64_t kRestingCaption = 0x000000;

// Today for every test: 31 December 2024, so that "today" never looks like an entry.
constexpr std::int32_t kToday = 20241231;
// The dialog's form of kToday: day 00, month 12, year 2024. The day 31 is not carried over. The
// year "2024" and box 12 in the tables below follow from this date too, so they have to change
// with it.
constexpr const char* kTodayFecha = "00122024";

// The form's own background is addressed by this name, while events raised straight at the form go
// to platform::kFormObject.
constexpr std::string_view kForm = "F-MESES";
constexpr const char* kAce = "Box-BTNAce";
constexpr const char* kCan = "Box-BTNCan";
constexpr const char* kLeft = "Box-AALeft";
constexpr const char* kRight = "Box-AARight";

// Gives the control name of month m, counted from 1, so box(3) is "BoxMeses(3)". The case tables
// spell such names out instead, because they keep const char* and a pointer into this temporary
// string would dangle.
std::string box(int m) {
  return "BoxMeses(" + std::to_string(m) + ")";
}

// The caller's side of the five items.
struct Caller {
  // Eight characters: two for the day, two for the month, four for the year. "15112023" is day 15,
  // month 11, year 2023, and the month digits sit at bytes 2 and 3.
  platform::SharedItem fecha{"FECHA-LINK", 8};
  platform::SharedInt32 left{"LEFT-LINK"};
  platform::SharedInt32 top{"TOP-LINK"};
  platform::SharedInt32 width{"WIDTH-LINK"};
  platform::SharedInt32 height{"HEIGHT-LINK"};

  // Binds all five items as the fixture is built, hence before SetUp gives the place and size
  // their values and before a test can start the form.
  Caller() {
    fecha.bind();
    left.bind();
    top.bind();
    width.bind();
    height.bind();
  }
  // Copies at most eight characters and adds no terminator. A shorter text would leave the tail of
  // the previous value in place, so each entry is written out to its full eight characters, blanks
  // included.
  void set_fecha(std::string_view v) { v.copy(fecha.bytes().data(), 8); }
  // Returns a copy, not a view. That lets a test hand the result of one run to the next as its
  // entry, although run() writes into the very same item.
  std::string fecha_text() const { return std::string(fecha.text()); }
};

// Holds what every dialog test shares: the caller's items, the error log and a fixed clock. A test
// calls run() with an entry and a script; the script acts while the form is open and ends it, and
// the test then reads the items again. GoogleTest builds a new fixture for each test, so nothing
// carries over except between several runs inside one test.
class MonthPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_test::ensure_runtime();
    // A place other than the default of 400, 400, so a form that ignored the items would show up.
    // The size equals the default 302 by 345, at which LaidOutAsDesigned expects its positions;
    // another size would scale the content.
    caller.left.set(100);
    caller.top.set(100);
    caller.width.set(302);
    caller.height.set(345);
  }
  void TearDown() override {
    // Makes an unexpected error report fail any test of this fixture, even when its own checks
    // pass. A test that provokes an error raises expected_reports; the joined reports are printed
    // when the counts differ.
    EXPECT_EQ(errors.reports().size(), expected_reports) << errors.joined();
  }

  // Runs the dialog with `entry` in FECHA-LINK.
  void run(std::string_view entry, const form_test::Script& script) {
    // The entry must be in the item before the form starts, since opening reads it and may replace
    // it with today.
    caller.set_fecha(entry);
    // The script runs inside this call, so whatever follows run() in a test sees the items as the
    // finished dialog left them.
    EXPECT_EQ(form_test::run_form_with("F-MESES", "Vismarc.DLL", script), 0);
  }

  // Raises the Click event directly, with arguments made from the control name, and moves no
  // pointer. Hover colours are therefore untouched by it. The tests of real mouse input use
  // s.click instead.
  static void click(FormSession& s, std::string_view control) {
    s.raise(control, Event::Click, form_test::element_args(control));
  }

  // The pointer's first move into a new window enters only the window, not the
  // control under it: hover tests start with the pointer on the background.
  static void pointer_onto_background(FormSession& s) { s.mouse_move(kForm, {1, 1}); }

  // Exactly `selected` (0: none) is blue with a white caption; all others white.
  static void expect_selected(FormSession& s, int selected) {
    // Goes through all twelve boxes, so a box left coloured from an earlier selection is caught as
    // well as a missing one.
    for (int m = 1; m <= 12; ++m) {
      SCOPED_TRACE("month box " + std::to_string(m));
      // Because m starts at 1, a selected value of 0 matches no box and every one is expected
      // white with a black caption.
      const bool on = m == selected;
      EXPECT_EQ(s.number(box(m), "frontcolor"), on ? kSelectedFace : kRestingFace);
      EXPECT_EQ(s.number(box(m), "forecolor"), on ? kSelectedCaption : kRestingCaption);
    }
  }

  Caller caller;
  form_test::ErrorLog errors;
  // Set before run() by a test that provokes a report, and compared in TearDown.
  std::size_t expected_reports = 0;
  // Keeps "today" independent of the machine's date. Without it the cases that fall back to today
  // would have other results each month.
  form_test::FixedClock clock{kToday, 12000000, 2};
};

TEST_F(MonthPickerTest, OpensAsTheDialogWithItsTexts) {
  run("00042023", [&](FormSession& s) {
    EXPECT_EQ(s.text(kForm, "Caption"), "Meses");
    EXPECT_EQ(s.number(kForm, "WindowFrame"), 4);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 99);
    EXPECT_EQ(s.text(kForm, "PointerName"), "Cursor1");
    EXPECT_EQ(s.number("PANTA-MESES", "BorderStyle"), 0);
    const char* names[] = {"ene.", "feb.", "mar.", "abr.", "may.", "jun.",
                           "jul.", "ago.", "sep.", "oct.", "nov.", "dic."};
    // The array counts from 0 and the boxes from 1, hence m - 1: box 1 is "ene.", box 12 is
    // "dic.".
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.text(box(m), "caption"), names[m - 1]);
    EXPECT_EQ(s.text("Box-BTNCan", "caption"), "Cancelar");
    EXPECT_EQ(s.text("Box-BTNAce", "caption"), "Aceptar");
    click(s, "Box-BTNAce");
  });
}

// --- The layout: places relative to the parent, fonts and the looks of the boxes.

struct Placed {
  // One control with its place and size in design units. Left and top count from the parent, which
  // is the panel PANTA-MESES for the month boxes.
  std::string control;
  int left, top, width, height;
};

std::vector<Placed> meses_places() {
  std::vector<Placed> places = {
      {"Box-AALeft", 24, 23, 30, 28},   {"Box-AA", 65, 23, 171, 28},
      {"Box-AARight", 247, 23, 30, 28}, {"PANTA-MESES", 20, 60, 261, 190},
      {"Box-BTNCan", 21, 292, 86, 39},  {"Box-BTNAce", 114, 292, 86, 39},
  };
  // Four months to a row inside the panel.
  for (int m = 1; m <= 12; ++m) {
    // The remainder gives the column and the quotient the row, both counted from 0. Month 7 has
    // column 6 % 4 = 2 and row 6 / 4 = 1, so it stands at 132, 64. Month 12 ends at 198 + 54 = 252
    // and 128 + 56 = 184, still inside the panel of 261 by 190.
    places.push_back({box(m), 66 * ((m - 1) % 4), 64 * ((m - 1) / 4), 54, 56});
  }
  return places;
}

// One expected property of one control. QVariant lets a single list hold texts, numbers and flags,
// and its type later decides how the property is read back.
struct Styled {
  std::string control;
  const char* property;
  QVariant value;
};

std::vector<Styled> meses_styles() {
  std::vector<Styled> styles = {
      {"Box-AALeft", "iconfont", "Segoe MDL2 Assets, 9, bold"},
      {"Box-AALeft", "iconcharcode", 0xE76B},
      {"Box-AARight", "iconfont", "Segoe MDL2 Assets, 9, bold"},
      {"Box-AARight", "iconcharcode", 0xE76C},
      {"Box-AA", "font", "Segoe UI, 9"},
  };
  for (const char* arrow_or_year : {"Box-AALeft", "Box-AA", "Box-AARight"}) {
    // A flag is stored as true and compared as a number, so the property has to read as 1.
    styles.push_back({arrow_or_year, "border", true});
  }
  for (const char* button : {"Box-BTNCan", "Box-BTNAce"}) {
    styles.push_back({button, "font", "Segoe UI, 8.25, bold"});
    styles.push_back({button, "forecolor", 0x804000});
    styles.push_back({button, "border", true});
  }
  // Collects the controls with rounded corners: the two buttons here, the twelve months in the
  // loop below. Each then gets one entry per corner, 14 times 4 or 56 in all.
  std::vector<std::string> rounded = {"Box-BTNCan", "Box-BTNAce"};
  for (int m = 1; m <= 12; ++m) {
    styles.push_back({box(m), "font", "Segoe UI, 9"});
    rounded.push_back(box(m));
  }
  for (const std::string& b : rounded) {
    for (const char* corner : {"bordercornerlefttop", "bordercornerrighttop",
                               "bordercornerbottomright", "bordercornerbottomleft"}) {
      styles.push_back({b, corner, 5});
    }
  }
  return styles;
}

// Compares the open form with both lists. It relies on the size from SetUp, because positions
// would be scaled in a smaller window.
TEST_F(MonthPickerTest, LaidOutAsDesigned) {
  run("00042023", [&](FormSession& s) {
    EXPECT_EQ(s.number(kForm, "BackColor"), 0xFFFFFF);
    for (const Placed& p : meses_places()) {
      SCOPED_TRACE(p.control);
      EXPECT_EQ(s.number(p.control, "Left"), p.left);
      EXPECT_EQ(s.number(p.control, "Top"), p.top);
      EXPECT_EQ(s.number(p.control, "Width"), p.width);
      EXPECT_EQ(s.number(p.control, "Height"), p.height);
    }
    // The box positions above only mean something relative to the panel, so the parent is checked
    // too.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(s.text(box(m), "Parent"), "PANTA-MESES") << m;
    for (const Styled& st : meses_styles()) {
      SCOPED_TRACE(st.control + " " + st.property);
      // Texts are compared as strings; everything else, colours and flags included, goes through
      // the numeric reading.
      if (st.value.typeId() == QMetaType::QString) {
        EXPECT_EQ(s.text(st.control, st.property), st.value.toString().toStdString());
      } else {
        EXPECT_EQ(s.number(st.control, st.property), st.value.toLongLong());
      }
    }
    click(s, kAce);
  });
}

// --- Opening: what is shown for an entry, and what Aceptar at once returns.

struct OpenCase {
  // Also becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters and digits.
  const char* name;
  const char* entry;
  const char* year_shown;
  // The month is ten times the low four bits of its first character plus those of the second. For
  // ":?" that is 10 * 10 + 15 = 115, outside 1..12, so no box is selected; a blank counts as 0, so
  // " 4" is month 4.
  int selected;  // 0: no box
  // Expected both while the form is open and after Aceptar. When today replaces the entry the day
  // goes as well: "15110000" becomes "00122024", not "15122024".
  const char* accepted;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// bytes of the struct. It has to stay in the same namespace as the type.
void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenTest : public MonthPickerTest, public ::testing::WithParamInterface<OpenCase> {};

// Presses Aceptar with nothing else done, which shows that confirming adds no change to what
// opening left. The year counts as zero when all four characters have zero low bits, as "@P 0"
// has, and today then takes over. "20X3" counts as 2083 and stays.
TEST_P(OpenTest, ShowsTheEntryAndAceptarReturnsIt) {
  const OpenCase& c = GetParam();
  run(c.entry, [&](FormSession& s) {
    EXPECT_EQ(s.text("Box-AA", "caption"), c.year_shown);
    expect_selected(s, c.selected);
    EXPECT_EQ(caller.fecha_text(), c.accepted);  // opening already wrote today in
    click(s, "Box-BTNAce");
  });
  EXPECT_EQ(caller.fecha_text(), c.accepted);
}

// A month outside 01..12 with a year selects no box and is returned untouched.
INSTANTIATE_TEST_SUITE_P(
    Entries, OpenTest,
    ::testing::Values(OpenCase{"MonthAndYear", "00042023", "2023", 4, "00042023"},
                      OpenCase{"DayKept", "15112023", "2023", 11, "15112023"},
                      OpenCase{"Year999ShownWithItsZero", "15060999", "0999", 6, "15060999"},
                      OpenCase{"BlanksTakeToday", "        ", "2024", 12, kTodayFecha},
                      OpenCase{"YearZeroTakesToday", "15110000", "2024", 12, kTodayFecha},
                      OpenCase{"BlankAndZeroYearTakesToday", "15110 0 ", "2024", 12, kTodayFecha},
                      OpenCase{"MonthZero", "15002023", "2023", 0, "15002023"},
                      OpenCase{"Month13", "15132023", "2023", 0, "15132023"},
                      OpenCase{"Month99", "15992023", "2023", 0, "15992023"},
                      OpenCase{"MonthBlank", "15  2023", "2023", 0, "15  2023"},
                      // Digits are read by their low four bits; the year box shows
                      // the year's characters up to the first blank.
                      OpenCase{"MonthBlankAndDigit", "15 42023", "2023", 4, "15 42023"},
                      OpenCase{"MonthOfNonDigits", "15:?2023", "2023", 0, "15:?2023"},
                      OpenCase{"YearOfZeroBitsTakesToday", "1511@P 0", "2024", 12, kTodayFecha},
                      OpenCase{"YearWithALetter", "150420X3", "20X3", 4, "150420X3"},
                      OpenCase{"YearCutAtItsBlank", "150420 3", "20", 4, "150420 3"},
                      OpenCase{"YearAfterABlank", "1504 999", "", 4, "1504 999"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Clicks: months and arrows, ended by Aceptar or Cancelar.

struct ClickCase {
  const char* name;
  const char* entry;
  // At least one entry is needed, since the test takes the last one with back(). String literals
  // live for the whole program, so keeping bare pointers is fine.
  std::vector<const char*> clicks;  // the last one ends the dialog
  const char* year_shown;           // before the last click
  // Shows that each click writes through to the caller's item at once rather than when the dialog
  // ends.
  const char* during;               // FECHA-LINK before the last click
  int selected;                     // box selected before the last click
  const char* result;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
  *os << c.name;
}

class ClickTest : public MonthPickerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, MovesTheDigitsOfFechaLink) {
  const ClickCase& c = GetParam();
  run(c.entry, [&](FormSession& s) {
    // Stops one short of the end so that the state can be checked while the form is still open.
    // Writing i + 1 < size() rather than i < size() - 1 avoids the unsigned wrap for an empty
    // list.
    for (std::size_t i = 0; i + 1 < c.clicks.size(); ++i) click(s, c.clicks[i]);
    EXPECT_EQ(s.text("Box-AA", "caption"), c.year_shown);
    EXPECT_EQ(caller.fecha_text(), c.during);
    expect_selected(s, c.selected);
    click(s, c.clicks.back());
  });
  EXPECT_EQ(caller.fecha_text(), c.result);
}

// The arrows count from the year's caption, and a month click replaces only the two month digits,
// so the day survives. Going up, 9999 becomes 0000; going down from 0000 gives 0001, neither 9999
// nor a negative year. Results keep four digits, as in 1000 to 0999. For "1504 999" the caption is
// empty and counts as 0, so the right arrow gives 0001. Cancelar puts back the characters
// themselves, even ":?20X3".
INSTANTIATE_TEST_SUITE_P(
    Sequences, ClickTest,
    ::testing::Values(
        ClickCase{
            "PickMarch", "15112023", {"BoxMeses(3)", kAce}, "2023", "15032023", 3, "15032023"},
        ClickCase{"PickTheSelectedMonth",
                  "15112023",
                  {"BoxMeses(11)", kAce},
                  "2023",
                  "15112023",
                  11,
                  "15112023"},
        ClickCase{"ArrowsThenCancel",
                  "15112023",
                  {"BoxMeses(3)", kRight, kRight, kCan},
                  "2025",
                  "15032025",
                  3,
                  "15112023"},
        ClickCase{"BackToThePast",
                  "15112023",
                  {kLeft, kLeft, "BoxMeses(1)", kAce},
                  "2021",
                  "15012021",
                  1,
                  "15012021"},
        ClickCase{"BlanksThenCancelKeepToday",
                  "        ",
                  {"BoxMeses(3)", kLeft, kCan},
                  "2023",
                  "00032023",
                  3,
                  kTodayFecha},
        ClickCase{"YearZeroThenCancelKeepsToday",
                  "15110000",
                  {kRight, kCan},
                  "2025",
                  "00122025",
                  12,
                  kTodayFecha},
        ClickCase{
            "UpFrom9999WrapsTo0000", "15019999", {kRight, kAce}, "0000", "15010000", 1, "15010000"},
        ClickCase{"DownFrom0000Gives0001",
                  "15019999",
                  {kRight, kLeft, kAce},
                  "0001",
                  "15010001",
                  1,
                  "15010001"},
        ClickCase{"DownTo999", "15011000", {kLeft, kAce}, "0999", "15010999", 1, "15010999"},
        ClickCase{"UpFrom999", "15010999", {kRight, kAce}, "1000", "15011000", 1, "15011000"},
        ClickCase{"BadMonthThenPick",
                  "15132023",
                  {"BoxMeses(2)", kAce},
                  "2023",
                  "15022023",
                  2,
                  "15022023"},
        ClickCase{"BadMonthPickThenCancel",
                  "15132023",
                  {"BoxMeses(2)", kRight, kCan},
                  "2024",
                  "15022024",
                  2,
                  "15132023"},
        ClickCase{
            "BadMonthArrowsOnly", "15002023", {kRight, kAce}, "2024", "15002024", 0, "15002024"},
        ClickCase{"EmptyYearCaptionCountsAsZero",
                  "1504 999",
                  {kRight, kAce},
                  "0001",
                  "15040001",
                  4,
                  "15040001"},
        ClickCase{"CancelRestoresOddCharacters",
                  "15:?20X3",
                  {"BoxMeses(5)", kCan},
                  "20X3",
                  "150520X3",
                  5,
                  "15:?20X3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Closed by the window system rather than by its buttons, the dialog leaves
// the month and year last chosen in FECHA-LINK.
struct CloseCase {
  const char* name;
  const char* entry;
  // May be empty: the form is then closed straight after opening.
  std::vector<const char*> clicks;  // before the close request
  const char* result;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class CloseRequestTest : public MonthPickerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequestTest, KeepsTheMonthAndYearLastChosen) {
  const CloseCase& c = GetParam();
  run(c.entry, [&](FormSession& s) {
    for (const char* control : c.clicks) click(s, control);
    // Asks for the close without pressing a button. The next check makes sure the form really
    // went, so the script does not return with it still open.
    s.request_close();
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(caller.fecha_text(), c.result);
}

// In NoYearGivesToday nothing is chosen, yet the result is today, because opening had already
// written it into the item.
INSTANTIATE_TEST_SUITE_P(
    Closes, CloseRequestTest,
    ::testing::Values(CloseCase{"AtOnce", "15112023", {}, "15112023"},
                      CloseCase{
                          "AfterAMonthAndAYear", "15112023", {"BoxMeses(3)", kRight}, "15032024"},
                      CloseCase{"AfterTwoYearsBack", "15112023", {kLeft, kLeft}, "15112021"},
                      CloseCase{"NoYearGivesToday", "        ", {}, kTodayFecha}),
    [](const auto& info) { return std::string(info.param.name); });

// The caption "20X3" is no number: reading it fails, is reported once, and the
// arrow goes on from 0.
TEST_F(MonthPickerTest, ArrowOnAYearThatIsNoNumberGoesOnFromZero) {
  // Set before the run because TearDown compares the number of reports with it.
  expected_reports = 1;
  run("150420X3", [&](FormSession& s) {
    click(s, kLeft);
    // The step down from 0 gives 0001, just as it does from a year 0000. The item's own digits
    // would have counted as 2083, so this also shows that the arrow starts from the caption.
    EXPECT_EQ(s.text("Box-AA", "caption"), "0001");
    click(s, kAce);
  });
  EXPECT_EQ(caller.fecha_text(), "15040001");
  // An ASSERT, because the next line reads element 0 and must not do so on an empty list.
  ASSERT_EQ(errors.reports().size(), 1u);
  EXPECT_EQ(errors.reports()[0].program, "F-MESES");
}

// A zero year is accepted on the way out but counts as no year on the way in. The second opening
// therefore replaces the whole "15010000" with today, day 15 included.
TEST_F(MonthPickerTest, YearWrappedToZeroOpensOnTodayNextTime) {
  run("15019999", [&](FormSession& s) {
    click(s, kRight);
    click(s, kAce);
  });
  // Stops here if the first run did not leave the zero year, since the second run would then prove
  // nothing.
  ASSERT_EQ(caller.fecha_text(), "15010000");
  run(caller.fecha_text(), [&](FormSession& s) {
    EXPECT_EQ(s.text("Box-AA", "caption"), "2024");
    expect_selected(s, 12);
    click(s, kAce);
  });
  EXPECT_EQ(caller.fecha_text(), kTodayFecha);
}

// A clock that cannot tell the date leaves an empty year as it came.
TEST_F(MonthPickerTest, WithoutTodayTheEntryStaysAsItCame) {
  platform::Clock no_today;
  // An empty optional is how the clock says that it has no date.
  no_today.today = [] { return std::optional<std::int32_t>{}; };
  // Replaces the fixture's clock for this test and keeps the old one to put back at the end. The
  // checks in between are EXPECTs, so a failed one does not skip that last step.
  const platform::Clock previous = platform::set_clock(no_today);
  // With no date to fall back on, the zero year is shown as it stands and month 11 stays selected.
  // The blank entry shows an empty year and selects no box, its month counting as 0.
  const struct {
    const char* entry;
    const char* year_shown;
    int selected;
  } cases[] = {{"15110000", "0000", 11}, {"        ", "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    run(c.entry, [&](FormSession& s) {
      EXPECT_EQ(s.text("Box-AA", "caption"), c.year_shown);
      expect_selected(s, c.selected);
      click(s, kCan);
    });
    EXPECT_EQ(caller.fecha_text(), c.entry);
  }
  platform::set_clock(previous);
}

// The entry month of a call is the one Cancelar restores, not an earlier call's.
TEST_F(MonthPickerTest, EachCallCancelsToItsOwnEntry) {
  run("15112023", [&](FormSession& s) {
    click(s, "BoxMeses(3)");
    click(s, kAce);
  });
  ASSERT_EQ(caller.fecha_text(), "15032023");
  run(caller.fecha_text(), [&](FormSession& s) {
    expect_selected(s, 3);
    click(s, "BoxMeses(7)");
    click(s, kRight);
    click(s, kCan);
  });
  EXPECT_EQ(caller.fecha_text(), "15032023");
}

// --- Position and size.

struct PlaceCase {
  const char* name;
  std::int32_t in[4];   // LEFT, TOP, WIDTH, HEIGHT
  std::int32_t out[4];  // the items after the call, and the form's size while open
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

// The ends of the 32-bit range, used to show that a place is taken over without being limited or
// overflowing.
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

class PlaceTest : public MonthPickerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceTest, ZeroMeansTheDefaultAndIsWrittenBack) {
  const PlaceCase& c = GetParam();
  caller.left.set(c.in[0]);
  caller.top.set(c.in[1]);
  caller.width.set(c.in[2]);
  caller.height.set(c.in[3]);
  run("00042023", [&](FormSession& s) {
    // Shown, the form reads where its window is: brought inside the screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = s.window()->size();
    EXPECT_EQ(s.number(kForm, "Left"),
              std::clamp(c.out[0], area.left(), area.right() + 1 - size.width()));
    EXPECT_EQ(s.number(kForm, "Top"),
              std::clamp(c.out[1], area.top(), area.bottom() + 1 - size.height()));
    EXPECT_EQ(s.window()->pos(), QPoint(static_cast<int>(s.number(kForm, "Left")),
                                        static_cast<int>(s.number(kForm, "Top"))));
    EXPECT_EQ(s.number(kForm, "Width"), c.out[2]);
    EXPECT_EQ(s.number(kForm, "Height"), c.out[3]);
    click(s, kAce);
  });
  EXPECT_EQ(caller.left.get(), c.out[0]);
  EXPECT_EQ(caller.top.get(), c.out[1]);
  EXPECT_EQ(caller.width.get(), c.out[2]);
  EXPECT_EQ(caller.height.get(), c.out[3]);
}

// Each item is judged by itself: a left of 0 becomes 400 while the given top of 130 stays. Only an
// exact 0 asks for the default, so -50 is used as it is.
INSTANTIATE_TEST_SUITE_P(
    Places, PlaceTest,
    ::testing::Values(
        PlaceCase{"AllZero", {0, 0, 0, 0}, {400, 400, 302, 345}},
        PlaceCase{"AllGiven", {120, 130, 290, 330}, {120, 130, 290, 330}},
        PlaceCase{"LeftZeroOnly", {0, 130, 302, 345}, {400, 130, 302, 345}},
        PlaceCase{"NegativeIsNotZero", {-50, 0, 0, 200}, {-50, 400, 302, 200}},
        // Places and sizes are used as given, off screen or tiny.
        PlaceCase{"ExtremePlaces", {kMinInt, kMaxInt, 302, 345}, {kMinInt, kMaxInt, 302, 345}},
        PlaceCase{"TinySize", {5, 5, 1, 1}, {5, 5, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Hover, with the real pointer.

TEST_F(MonthPickerTest, HoverLightsOnlyUnselectedMonths) {
  run("00042023", [&](FormSession& s) {
    pointer_onto_background(s);
    // Box 4 is the entry's month. Neither entering nor leaving may repaint it, or the selection
    // would lose its blue as the pointer passed.
    s.enter(box(4));
    EXPECT_EQ(s.number(box(4), "frontcolor"), kSelectedFace);
    s.leave(box(4));
    EXPECT_EQ(s.number(box(4), "frontcolor"), kSelectedFace);

    s.enter(box(5));
    EXPECT_EQ(s.number(box(5), "frontcolor"), kHoverFace);
    s.leave(box(5));
    EXPECT_EQ(s.number(box(5), "frontcolor"), kRestingFace);

    // After a click the old selection is an ordinary box again.
    click(s, box(5));
    s.enter(box(4));
    EXPECT_EQ(s.number(box(4), "frontcolor"), kHoverFace);
    s.leave(box(4));
    EXPECT_EQ(s.number(box(4), "frontcolor"), kRestingFace);
    // The reverse of the check on box 4: box 5 was an ordinary box until the click and now has to
    // ignore the pointer.
    s.enter(box(5));
    EXPECT_EQ(s.number(box(5), "frontcolor"), kSelectedFace);
    s.leave(box(5));

    // The arrows, the year and the buttons do not light up.
    for (const char* other : {kLeft, "Box-AA", kRight, kCan, kAce}) {
      SCOPED_TRACE(other);
      s.enter(other);
      // Checked while the pointer is inside; after leaving, a control that had lit up could look
      // the same again.
      EXPECT_EQ(s.number(other, "frontcolor"), kRestingFace);
      s.leave(other);
    }
    click(s, kAce);
  });
}

// The selection is FECHA-LINK's month at the moment of the event, whoever wrote it.
TEST_F(MonthPickerTest, HoverReadsTheMonthFromFechaLinkEachTime) {
  run("00042023", [&](FormSession& s) {
    pointer_onto_background(s);
    // Changes month 04 to 07 behind the open form's back. The day is in bytes 0 and 1, the year
    // from byte 4 on.
    caller.fecha.bytes()[2] = '0';
    caller.fecha.bytes()[3] = '7';
    s.enter(box(7));
    // Box 7 now counts as selected, so hovering skips it. It stays white, not blue, because
    // writing to the item repaints nothing.
    EXPECT_EQ(s.number(box(7), "frontcolor"), kRestingFace);
    s.enter(box(4));
    // Box 4 is still blue from the opening but is no longer the item's month, so it is treated as
    // an ordinary box and ends up white after the pointer leaves.
    EXPECT_EQ(s.number(box(4), "frontcolor"), kHoverFace);
    s.leave(box(4));
    EXPECT_EQ(s.number(box(4), "frontcolor"), kRestingFace);
    click(s, kAce);
  });
  EXPECT_EQ(caller.fecha_text(), "00072023");
}

TEST_F(MonthPickerTest, BadMonthLetsEveryBoxLightUp) {
  run("15132023", [&](FormSession& s) {
    pointer_onto_background(s);
    // Month 13 matches no box, so none is exempt from lighting up. The first and the last box
    // stand for the range.
    for (int m : {1, 12}) {
      s.enter(box(m));
      EXPECT_EQ(s.number(box(m), "frontcolor"), kHoverFace);
      s.leave(box(m));
      EXPECT_EQ(s.number(box(m), "frontcolor"), kRestingFace);
    }
    click(s, kCan);
  });
  EXPECT_EQ(caller.fecha_text(), "15132023");
}

// --- Keys and other ways out.

TEST_F(MonthPickerTest, EscDoesNothing) {
  run("15112023", [&](FormSession& s) {
    click(s, box(3));
    // Esc is tried in two ways: as a real key here, then as a KeyPress event with code 27 raised
    // directly at the form.
    s.key(Qt::Key_Escape);
    platform::EventArgs esc;
    esc.key_code = 27;
    s.raise(platform::kFormObject, Event::KeyPress, esc);
    // Gives a close that was only queued the time to happen; without it the check on s.open()
    // could pass too early.
    s.process(50);
    ASSERT_TRUE(s.open());
    EXPECT_EQ(caller.fecha_text(), "15032023");
    expect_selected(s, 3);
    click(s, kAce);
  });
  EXPECT_EQ(caller.fecha_text(), "15032023");
}

TEST_F(MonthPickerTest, ClosingTheWindowKeepsTheLastChoice) {
  run("15112023", [&](FormSession& s) {
    click(s, box(3));
    click(s, kRight);
    // Closes the Qt window itself, where CloseRequestTest goes through request_close. Both have to
    // leave the last choice in the item.
    s.window()->close();
    s.process(50);
  });
  EXPECT_EQ(caller.fecha_text(), "15032024");
}

// --- Real mouse input.

TEST_F(MonthPickerTest, RealClicksPickMonthAndYear) {
  run("15112023", [&](FormSession& s) {
    // s.click uses the pointer, so this also needs the boxes, the arrow and the button to be where
    // they can be hit, which raised events would not show.
    s.click(box(3));
    s.click(kRight);
    EXPECT_EQ(s.text("Box-AA", "caption"), "2024");
    s.click(kAce);
  });
  EXPECT_EQ(caller.fecha_text(), "15032024");
}

TEST_F(MonthPickerTest, RealDragMovesTheWindowByItsBackground) {
  caller.left.set(100);
  caller.top.set(120);
  run("15112023", [&](FormSession& s) {
    // The top left corner is background: the year arrow starts at 24, 23.
    const QPoint press{10, 10};
    // Only the left button drags. The pointer moves by 20, 30 with the right one held and the form
    // has to stay at 100, 120.
    s.mouse_down(kForm, press, Qt::RightButton);
    s.mouse_move(kForm, {30, 40});  // the right button held
    EXPECT_EQ(s.number(kForm, "Left"), 100);
    EXPECT_EQ(s.number(kForm, "Top"), 120);
    s.mouse_up(kForm, {30, 40}, Qt::RightButton);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 99);

    s.mouse_down(kForm, press);
    // The pointer moved by 10, 5 from the press point, so the form goes from 100, 120 to 110, 125.
    // Positions given to the mouse calls count from the form's corner, not from the screen.
    s.mouse_move(kForm, {20, 15});
    EXPECT_EQ(s.number(kForm, "Left"), 110);
    EXPECT_EQ(s.number(kForm, "Top"), 125);
    // The pointer is 2 only during a drag and goes back to 99 on release.
    EXPECT_EQ(s.number(kForm, "MousePointer"), 2);
    // The form followed the pointer, which is over the press point again.
    s.mouse_up(kForm, press);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 99);
    s.mouse_move(kForm, {40, 40});  // no button held
    EXPECT_EQ(s.number(kForm, "Left"), 110);
    EXPECT_EQ(s.number(kForm, "Top"), 125);

    // A press on a control belongs to the control: no drag.
    s.mouse_down("Box-AA", {5, 5});
    s.mouse_move("Box-AA", {25, 25});
    EXPECT_EQ(s.number(kForm, "Left"), 110);
    EXPECT_EQ(s.number(kForm, "Top"), 125);
    s.mouse_up("Box-AA", {25, 25});
    click(s, kAce);
  });
  EXPECT_EQ(caller.fecha_text(), "15112023");
}

// Opened smaller than designed, as Tornel opens it, the content is scaled; the
// window still moves exactly as far as the pointer.
TEST_F(MonthPickerTest, ScaledDialogFollowsThePointer) {
  caller.left.set(100);
  caller.top.set(120);
  caller.width.set(300);
  caller.height.set(300);
  run("15112023", [&](FormSession& s) {
    s.mouse_down(kForm, {10, 10});
    s.mouse_move(kForm, {30, 25});
    // The pointer moved by 20, 15, and so does the form. Counted in design units the step down
    // would differ: 15 pixels at a height of 300 instead of 345 is about 17.
    EXPECT_EQ(s.number(kForm, "Left"), 120);
    EXPECT_EQ(s.number(kForm, "Top"), 135);
    s.mouse_up(kForm, {10, 10});
    click(s, kAce);
  });
}

// Asked partly beyond the screen's right and bottom edges, the dialog opens
// inside it, and a drag moves it from there: the window keeps its place under
// the pointer from the first move on. The items keep what the caller asked.
TEST_F(MonthPickerTest, ADialogBroughtOntoTheScreenFollowsThePointer) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QPoint asked{area.right() - 100, area.bottom() - 100};
  caller.left.set(asked.x());
  caller.top.set(asked.y());
  run("15112023", [&](FormSession& s) {
    const QPoint shown = s.window()->pos();
    ASSERT_EQ(shown, QPoint(area.right() + 1 - 302, area.bottom() + 1 - 345));
    const QPoint press{10, 10};
    const QPoint grip = s.window()->mapToGlobal(press);
    s.mouse_down(kForm, press);
    QPoint moved;
    for (const QPoint step : {QPoint{-10, -5}, QPoint{-30, -40}}) {
      // The window follows, so the pointer is over the press point again.
      s.mouse_move(kForm, press + step);
      moved += step;
      EXPECT_EQ(s.window()->pos(), shown + moved);
      EXPECT_EQ(s.window()->mapToGlobal(press), grip + moved);
      EXPECT_EQ(s.number(kForm, "Left"), shown.x() + moved.x());
      EXPECT_EQ(s.number(kForm, "Top"), shown.y() + moved.y());
    }
    s.mouse_up(kForm, press);
    click(s, kAce);
  });
  EXPECT_EQ(caller.left.get(), asked.x());
  EXPECT_EQ(caller.top.get(), asked.y());
}

// A drag still on when a dialog went away must not move the next one.
TEST_F(MonthPickerTest, EachOpeningStartsWithoutDrag) {
  platform::EventArgs press;
  press.button = 1;
  press.x = 10;
  press.y = 10;
  run("15112023", [&](FormSession& s) {
    // A left press with no release after it: the window closes in the middle of the drag.
    s.raise(platform::kFormObject, Event::MouseDown, press);
    s.window()->close();
    s.process(20);
  });
  run("15112023", [&](FormSession& s) {
    platform::EventArgs move;
    move.x = 60;
    move.y = 70;
    // Moves without a press in this opening. A drag left over from the press at 10, 10 would shift
    // the form by 50, 60 to 150, 160.
    s.raise(platform::kFormObject, Event::MouseMove, move);
    EXPECT_EQ(s.number(kForm, "Left"), 100);
    EXPECT_EQ(s.number(kForm, "Top"), 100);
    EXPECT_EQ(s.number(kForm, "MousePointer"), 99);
    click(s, kAce);
  });
}

// What a screen reader says of the glyph arrows and the short month names.
TEST_F(MonthPickerTest, ArrowsAndMonthsAreNamedForAScreenReader) {
  run("15112023", [&](FormSession& s) {
    const auto name = [&](const char* control) {
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(s.object(control));
      return a != nullptr ? a->text(QAccessible::Name).toStdString() : std::string("<none>");
    };
    // The octal escapes are the two UTF-8 bytes of the letter n with a tilde, matching
    // toStdString, which gives UTF-8.
    EXPECT_EQ(name(kLeft), "A\303\261o anterior");
    EXPECT_EQ(name(kRight), "A\303\261o siguiente");
    EXPECT_EQ(name("BoxMeses(1)"), "enero");
    EXPECT_EQ(name("BoxMeses(11)"), "noviembre");
    // The button's caption is already a full word, so the spoken name is the same as the caption.
    EXPECT_EQ(name(kAce), "Aceptar");
    EXPECT_EQ(s.text("BoxMeses(1)", "caption"), "ene.") << "the caption stays as it is";
    click(s, kCan);
  });
}

// --- Keyboard mode, asked for with "S" in TECLADO-LINK.

struct KeyCase {
  const char* entry;
  std::vector<Qt::Key> keys;  // the last ends the dialog: Return or Esc
  const char* fecha;
  int result;  // what run_form hands back: Aceptar's or Cancelar's
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.entry << " with " << c.keys.size() << " keys";
}

class MonthKeysTest : public MonthPickerTest, public ::testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    MonthPickerTest::SetUp();
    teclado.bind();
    teclado.bytes()[0] = 'S';
  }
  void TearDown() override {
    teclado.bytes()[0] = '0';
    MonthPickerTest::TearDown();
  }
  platform::SharedItem teclado{"TECLADO-LINK", 1};
};

TEST_P(MonthKeysTest, EachKeyIsItsClick) {
  const KeyCase& c = GetParam();
  caller.set_fecha(c.entry);
  int result = -1;
  EXPECT_EQ(form_test::run_form_with("F-MESES", "Vismarc.DLL", result,
                                     [&](FormSession& s) {
                                       for (Qt::Key k : c.keys) s.key(k);
                                       EXPECT_FALSE(s.open());
                                     }),
            0);
  EXPECT_EQ(caller.fecha_text(), c.fecha);
  EXPECT_EQ(result, c.result);
}

constexpr int kAccepted = 0;
constexpr int kCancelled = 2;

INSTANTIATE_TEST_SUITE_P(
    Keys, MonthKeysTest,
    ::testing::Values(
        KeyCase{"15112023", {Qt::Key_Return}, "15112023", kAccepted},
        KeyCase{"15112023", {Qt::Key_Right, Qt::Key_Return}, "15122023", kAccepted},
        KeyCase{"15112023", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Return}, "15092023", kAccepted},
        // Four months to a row: Up and Down move by four.
        KeyCase{"15062023", {Qt::Key_Up, Qt::Key_Return}, "15022023", kAccepted},
        KeyCase{"15062023", {Qt::Key_Down, Qt::Key_Return}, "15102023", kAccepted},
        // Nothing lies before January or after December.
        KeyCase{"15012023", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return}, "15012023", kAccepted},
        KeyCase{"15122023", {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, "15122023", kAccepted},
        KeyCase{"15112023",
                {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Return},
                "15112025",
                kAccepted},
        KeyCase{"15112023", {Qt::Key_PageUp, Qt::Key_Return}, "15112022", kAccepted},
        // The year's four digits wrap as the arrows' do.
        KeyCase{"15019999", {Qt::Key_PageDown, Qt::Key_Return}, "15010000", kAccepted},
        KeyCase{"15010001", {Qt::Key_PageUp, Qt::Key_Return}, "15010000", kAccepted},
        // No month selected (13): an arrow selects January.
        KeyCase{"15132023", {Qt::Key_Left, Qt::Key_Return}, "15012023", kAccepted},
        // Esc is Cancelar: the month and year of the entry come back.
        KeyCase{
            "15112023", {Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Escape}, "15112023", kCancelled},
        KeyCase{"00000000", {Qt::Key_Left, Qt::Key_Escape}, kTodayFecha, kCancelled}));

// The keys act as the mouse's clicks would: the same boxes selected, the same year shown.
TEST_F(MonthPickerTest, KeysSelectAndShowAsClicksDo) {
  platform::SharedItem teclado{"TECLADO-LINK", 1};
  teclado.bind();
  teclado.bytes()[0] = 'S';
  const auto focused = [](FormSession& s, int m) {
    QAccessibleInterface* a = s.accessible(box(m));
    return a != nullptr && a->state().focused;
  };
  run("15112023", [&](FormSession& s) {
    EXPECT_TRUE(s.flag(kForm, "FocusMark"));
    EXPECT_TRUE(focused(s, 11));
    s.key(Qt::Key_Up);
    EXPECT_TRUE(focused(s, 7));
    s.key(Qt::Key_PageDown);
    expect_selected(s, 7);
    EXPECT_EQ(s.text("Box-AA", "caption"), "2024");
    EXPECT_EQ(caller.fecha_text(), "15072024");
    s.key(Qt::Key_Return);
  });
  teclado.bytes()[0] = '0';
}

TEST_F(MonthPickerTest, WithoutKeyboardModeTheKeysChangeNothing) {
  run("15112023", [&](FormSession& s) {
    EXPECT_FALSE(s.flag(kForm, "FocusMark"));
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                      Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Escape}) {
      s.key(k);
      ASSERT_TRUE(s.open());
      EXPECT_EQ(caller.fecha_text(), "15112023");
      expect_selected(s, 11);
      EXPECT_EQ(s.text("Box-AA", "caption"), "2023");
    }
    click(s, kAce);
  });
}

}  // namespace
