// The form runtime end to end: the test-only program T-PRUEBA (its own library,
// loaded by name) run through run_form offscreen, its handlers steered by the
// shared item PRUEBA-ACCION and observed through the PruebaLog it exports.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "support/form_driver.h"
#include "tests/platform/prueba_session.h"
#include "tests/platform/test_program/test_program.h"
#include "vismarc/formrt/program.h"
#include "vismarc/formrt/runtime.h"
#include "vismarc/formrt/shared.h"

namespace {

using form_test::ErrorLog;
using form_test::FormSession;
using form_test::run_form_with;

using prueba::end_with_esc;
using prueba::kLibrary;
using prueba::log;
using prueba::run;
using prueba::set_action;

constexpr const char* kProgramFile = "tests/platform/test_program/test_program.cpp";

}  // namespace

// --- Inspection: names and properties of the widgets.

TEST(Runtime, WidgetsAreNamedAndCarryTheirProperties) {
  ErrorLog errors;
  const int rc = run("", [&](FormSession& s) {
    EXPECT_EQ(s.window()->objectName(), "T-PRUEBA");
    EXPECT_NE(s.object("Box-G(3)"), nullptr);
    EXPECT_EQ(s.text("Box-Uno", "caption"), "Uno");
    EXPECT_EQ(s.property("Box-Uno", "frontcolor").toUInt(), 0xB06D00u);
    EXPECT_EQ(s.property("INFO1", "ForeColor").toUInt(), 0x80000012u);
    EXPECT_EQ(s.text("INFO1", "Caption"), "Enero     ");
    EXPECT_EQ(s.number("Box-G(2)", "Left"), 40);
    EXPECT_EQ(s.text("Box-G(2)", "Parent"), "PANEL1");
    EXPECT_EQ(s.number("SCROLL2", "Value"), 2014);
    EXPECT_EQ(s.text("CAMPO1", "ToolTipText"), "Introduzca Mes");
    EXPECT_TRUE(s.visible("Box-Uno"));
    EXPECT_EQ(s.number("T-PRUEBA", "Width"), 300);
    // A date field holds ddMMyyyy and shows dd/MM/yyyy.
    EXPECT_EQ(s.text("CAMPO3", "Text"), "05042023");
    EXPECT_EQ(qobject_cast<QLineEdit*>(s.widget("CAMPO3"))->text(), "05/04/2023");
    end_with_esc(s);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
  EXPECT_EQ(log().form_open, 1);
}

// --- Events.

TEST(Runtime, BoxEventsReachTheirHandlersWithTheElementIndex) {
  ErrorLog errors;
  const int rc = run("", [&](FormSession& s) {
    s.click("Box-G(2)");
    EXPECT_EQ(log().clicks, 1);
    EXPECT_EQ(log().last_click_index, 2);
    s.click("Box-Uno");
    EXPECT_EQ(log().clicks, 2);
    EXPECT_EQ(log().last_click_index, 0);

    s.double_click("Box-G(3)");
    EXPECT_EQ(log().dbl_clicks, 1);
    EXPECT_EQ(log().last_click_index, 3);
    EXPECT_EQ(s.text("Box-G(3)", "caption"), "*");

    s.enter("Box-G(1)");
    EXPECT_GE(log().enters, 1);
    EXPECT_EQ(log().last_hover_index, 1);
    EXPECT_TRUE(s.flag("Box-G(1)", "backshadow"));
    s.leave("Box-G(1)");
    EXPECT_GE(log().leaves, 1);
    EXPECT_FALSE(s.flag("Box-G(1)", "backshadow"));
    end_with_esc(s);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// One double click is one Click then one DblClick, on every kind that has both.
class DoubleClickTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DoubleClickTest, RaisesClickThenDblClick) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    s.double_click(GetParam());
    EXPECT_STREQ(log().click_order, "CD");
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(Kinds, DoubleClickTest, ::testing::Values("INFO1", "Box-G(3)"),
                         [](const auto& info) {
                           return std::string(info.param == std::string("INFO1") ? "Label" : "Box");
                         });

TEST(Runtime, LabelAndCheckBoxClicks) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    s.click("INFO1");
    EXPECT_EQ(log().label_clicks, 1);
    s.click("CmCheck1");
    EXPECT_EQ(log().check_clicks, 1);
    EXPECT_EQ(s.number("CmCheck1", "Value"), 1);
    EXPECT_EQ(log().mouse_downs, 0) << "presses on controls are not the form's";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Runtime, TextBoxChangeWhenTheEditIsFinished) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    s.type_text("CAMPO1", "7");
    EXPECT_EQ(log().text_changes, 1);
    EXPECT_EQ(s.text("CAMPO1", "Text"), "7");
    EXPECT_EQ(s.text("INFO1", "Caption"), "7");
    // The same text again is no change.
    s.type_text("CAMPO1", "7");
    EXPECT_EQ(log().text_changes, 1);
    // Typing without finishing raises nothing yet.
    s.widget("CAMPO1")->setFocus();
    s.key(Qt::Key_2, "2");
    EXPECT_EQ(log().text_changes, 1);
    // A date typed with or without its separators is held as ddMMyyyy.
    s.type_text("CAMPO3", "06/05/2024");
    EXPECT_EQ(s.text("CAMPO3", "Text"), "06052024");
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Runtime, KeyPressReachesTheFormFirstAndCanSwallowTheKey) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    s.type_text("CAMPO1", "");
    s.widget("CAMPO1")->setFocus();
    const int before = log().key_presses;
    s.key(Qt::Key_A, "a");
    EXPECT_EQ(log().key_presses, before + 1) << "once, though the key passes several widgets";
    EXPECT_EQ(log().last_key, 'a');
    s.key(Qt::Key_X, "x");  // the handler sets key_code 0
    EXPECT_EQ(log().last_key, 'x');
    EXPECT_EQ(qobject_cast<QLineEdit*>(s.widget("CAMPO1"))->text(), "a");
    s.key(Qt::Key_Return);
    EXPECT_EQ(log().last_key, 13);
    s.key(Qt::Key_Escape);
    EXPECT_EQ(log().last_key, 27);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// A modifier's press comes just before the key's, often in the same place on
// the stack and the same millisecond: it must not pass for the key.
TEST(Runtime, AKeyWithAModifierHeldReachesTheFormEveryTime) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    s.widget("CAMPO1")->setFocus();
    s.process(5);
    const int before = log().key_presses;
    for (int i = 0; i < 50; ++i) {
      QTest::keyClick(s.window()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(log().key_presses, before + 50);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// KeyDown names the key itself, also where it makes no character, and the
// modifiers held; it comes before KeyPress.
struct KeyDownCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int code;
  int shift;
};

void PrintTo(const KeyDownCase& c, std::ostream* os) {
  *os << "Qt key 0x" << std::hex << c.key << " modifiers 0x" << c.modifiers.toInt();
}

class KeyDownTest : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDownTest, NamesTheKeyAndTheModifiersHeld) {
  const KeyDownCase& c = GetParam();
  ErrorLog errors;
  run("", [&](FormSession& s) {
    s.widget("CAMPO1")->setFocus();
    s.process(5);
    const int downs = log().key_downs;
    s.key(c.key, c.modifiers);
    // Each modifier is pressed before the key, and raises its own KeyDown.
    int modifier_keys = 0;
    for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
      if (c.modifiers.testFlag(m)) ++modifier_keys;
    }
    EXPECT_EQ(log().key_downs, downs + modifier_keys + 1);
    EXPECT_EQ(log().last_key_down, c.code);
    EXPECT_EQ(log().last_down_shift, c.shift);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDownTest,
    ::testing::Values(
        KeyDownCase{Qt::Key_Left, Qt::NoModifier, platform::key::kLeft, 0},
        KeyDownCase{Qt::Key_Right, Qt::NoModifier, platform::key::kRight, 0},
        KeyDownCase{Qt::Key_Up, Qt::NoModifier, platform::key::kUp, 0},
        KeyDownCase{Qt::Key_Down, Qt::NoModifier, platform::key::kDown, 0},
        KeyDownCase{Qt::Key_PageUp, Qt::NoModifier, platform::key::kPageUp, 0},
        KeyDownCase{Qt::Key_PageDown, Qt::ShiftModifier, platform::key::kPageDown,
                    platform::kShiftHeld},
        KeyDownCase{Qt::Key_Home, Qt::ControlModifier, platform::key::kHome,
                    platform::kControlHeld},
        KeyDownCase{Qt::Key_End, Qt::AltModifier, platform::key::kEnd, platform::kAltHeld},
        KeyDownCase{Qt::Key_Backtab, Qt::ShiftModifier, platform::key::kTab, platform::kShiftHeld},
        KeyDownCase{Qt::Key_Enter, Qt::KeypadModifier, platform::key::kReturn, 0},
        KeyDownCase{Qt::Key_Space, Qt::NoModifier, platform::key::kSpace, 0},
        KeyDownCase{Qt::Key_A, Qt::NoModifier, 'A', 0},
        KeyDownCase{Qt::Key_7, Qt::NoModifier, '7', 0},
        KeyDownCase{Qt::Key_F5, Qt::NoModifier, platform::key::kF1 + 4, 0},
        KeyDownCase{Qt::Key_Shift, Qt::NoModifier, platform::key::kShift, platform::kShiftHeld}));

TEST(Runtime, KeyDownComesFirstAndCanSwallowTheKey) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    s.type_text("CAMPO1", "");
    s.widget("CAMPO1")->setFocus();
    const int presses = log().key_presses;
    const int downs = log().key_downs;
    s.key(Qt::Key_B, "b");
    EXPECT_EQ(log().key_downs, downs + 1) << "once, though the key passes several widgets";
    EXPECT_EQ(log().last_key_down, 'B');
    EXPECT_EQ(log().key_presses, presses + 1);
    EXPECT_EQ(log().last_key, 'b');
    s.key(Qt::Key_Q, "q");  // swallowed at its KeyDown
    EXPECT_EQ(log().key_downs, downs + 2);
    EXPECT_EQ(log().key_presses, presses + 1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(s.widget("CAMPO1"))->text(), "b");
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Runtime, FormMouseEventsOnlyForItsBackground) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    // The empty area of the panel at (150,100): press at panel pixel (120, 60).
    s.mouse_down("PANEL1", QPoint(120, 60));
    EXPECT_EQ(log().mouse_downs, 1);
    EXPECT_EQ(log().last_button, 1);
    EXPECT_EQ(log().last_x, 270);
    EXPECT_EQ(log().last_y, 160);
    s.mouse_move("PANEL1", QPoint(125, 62));
    EXPECT_GE(log().mouse_moves, 1);
    EXPECT_EQ(log().last_x, 275);
    s.mouse_up("PANEL1", QPoint(125, 62));
    EXPECT_EQ(log().mouse_ups, 1);
    // A press on a Box belongs to the box.
    s.mouse_down("Box-Uno", QPoint(5, 5));
    s.mouse_up("Box-Uno", QPoint(5, 5));
    EXPECT_EQ(log().mouse_downs, 1);
    EXPECT_EQ(log().mouse_ups, 1);
    // The client area itself.
    s.mouse_down("T-PRUEBA", QPoint(250, 20));
    EXPECT_EQ(log().mouse_downs, 2);
    EXPECT_EQ(log().last_x, 250);
    s.mouse_up("T-PRUEBA", QPoint(250, 20));
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// --- Scroll bars.

TEST(Runtime, ScrollBarWriteRunsChangeBeforeItReturns) {
  ErrorLog errors;
  run("SCROLL", [&](FormSession& s) {
    EXPECT_EQ(log().scroll_changes, 1);
    EXPECT_EQ(log().change_before_return, 1);
    EXPECT_EQ(log().scroll_value_in_change, 1899);
    // Held as written, below Min; the slider shows it clamped.
    EXPECT_EQ(s.number("SCROLL2", "Value"), 1899);
    EXPECT_EQ(s.text("INFO1", "Caption"), "1899");
    EXPECT_EQ(qobject_cast<QScrollBar*>(s.widget("SCROLL2"))->value(), 1900);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// SCROLL holds 1899 below the bar's 1900: the arrows step from what is held.
TEST(Runtime, ScrollBarArrowStepsFromAValueHeldOutsideTheRange) {
  ErrorLog errors;
  run("SCROLL", [&](FormSession& s) {
    QWidget* bar = s.widget("SCROLL2");
    const int changes = log().scroll_changes;
    s.click_at("SCROLL2", QPoint(bar->width() - 3, bar->height() / 2));  // the right arrow
    EXPECT_EQ(s.number("SCROLL2", "Value"), 1900);
    EXPECT_EQ(log().scroll_changes, changes + 1);
    s.click_at("SCROLL2", QPoint(bar->width() - 3, bar->height() / 2));
    EXPECT_EQ(s.number("SCROLL2", "Value"), 1901);
    EXPECT_EQ(log().scroll_changes, changes + 2);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// From a value held outside the range, an arrow moves toward the range or not
// at all: never against its own direction.
struct HeldArrowCase {
  const char* name;
  const char* action;  // SCROLL writes 1899 below Min 1900, HIGHBAR 2300 above Max 2299
  bool right_arrow;
  int value_after;
  int changes;
};

void PrintTo(const HeldArrowCase& c, std::ostream* os) {
  *os << c.name;
}

class HeldArrowTest : public ::testing::TestWithParam<HeldArrowCase> {};

TEST_P(HeldArrowTest, NeverMovesAgainstTheArrow) {
  const HeldArrowCase& c = GetParam();
  ErrorLog errors;
  run(c.action, [&](FormSession& s) {
    QWidget* bar = s.widget("SCROLL2");
    const int changes = log().scroll_changes;
    const int x = c.right_arrow ? bar->width() - 3 : 2;
    s.click_at("SCROLL2", QPoint(x, bar->height() / 2));
    EXPECT_EQ(s.number("SCROLL2", "Value"), c.value_after);
    EXPECT_EQ(log().scroll_changes, changes + c.changes);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, HeldArrowTest,
    ::testing::Values(HeldArrowCase{"LeftFromBelow", "SCROLL", false, 1899, 0},
                      HeldArrowCase{"RightFromBelow", "SCROLL", true, 1900, 1},
                      HeldArrowCase{"RightFromAbove", "HIGHBAR", true, 2300, 0},
                      HeldArrowCase{"LeftFromAbove", "HIGHBAR", false, 2299, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Runtime, ScrollBarArrowRaisesChangeAndMouseUp) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    QWidget* bar = s.widget("SCROLL2");
    s.click_at("SCROLL2", QPoint(bar->width() - 3, bar->height() / 2));  // the right arrow
    EXPECT_EQ(s.number("SCROLL2", "Value"), 2015);
    EXPECT_EQ(log().scroll_changes, 1);
    EXPECT_EQ(log().scroll_mouse_ups, 1);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// --- Timer.

TEST(Runtime, TimerTicksEveryIntervalUntilStopped) {
  ErrorLog errors;
  run("TIMER", [&](FormSession& s) {
    for (int i = 0; i < 100 && log().timers < 3; ++i) s.process(10);
    EXPECT_EQ(log().timers, 3);
    s.process(100);
    EXPECT_EQ(log().timers, 3) << "Interval 0 stops it";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// --- Shared items.

TEST(Runtime, CallerAndProgramShareItems) {
  ErrorLog errors;
  platform::SharedItem fecha{"FECHA-LINK", 8};
  platform::SharedInt32 left{"LEFT-LINK"};
  fecha.bind();
  left.bind();
  ASSERT_TRUE(fecha.shared());
  std::memcpy(fecha.bytes().data(), "22092023", 8);
  left.set(41);
  run("SHARED", [&](FormSession& s) {
    EXPECT_EQ(s.text("INFO1", "Caption"), "22092023");
    end_with_esc(s);
  });
  EXPECT_EQ(fecha.text(), "31122023");
  EXPECT_EQ(left.get(), 42);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Runtime, SharedItemLengthMismatchIsReportedAndBindsNothing) {
  ErrorLog errors;
  platform::SharedItem largo{"PRUEBA-LARGO", 5};
  largo.bind();
  ASSERT_TRUE(largo.shared());
  run("MISMATCH", end_with_esc);
  EXPECT_EQ(log().mismatch_shared, 0);
  ASSERT_EQ(errors.reports().size(), 1u) << errors.joined();
  const auto& r = errors.reports()[0];
  EXPECT_EQ(r.program, "T-PRUEBA");
  EXPECT_EQ(r.file, kProgramFile);
  EXPECT_EQ(r.line, static_cast<std::uint32_t>(log().line_mismatch));
  EXPECT_NE(r.message.find("PRUEBA-LARGO"), std::string::npos) << r.text;
}

TEST(Runtime, BindSharedGivesOneStoragePerName) {
  ErrorLog errors;
  char* a = platform::bind_shared("PRUEBA-UNO", 4, '0');
  char* b = platform::bind_shared("PRUEBA-UNO", 4, ' ');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::string(a, 4), "0000") << "the first declarer's fill";
  EXPECT_EQ(platform::bind_shared("PRUEBA-UNO", 2, '0'), nullptr);
  EXPECT_EQ(errors.reports().size(), 1u);
}

// --- The error report.

TEST(Runtime, FailedCallsAreReportedWithTheirLineAndTheHandlerGoesOn) {
  ErrorLog errors;
  run("ERRORS", end_with_esc);
  // Four failed calls: the lookup of Box-Nada and the write through the handle
  // it gave share a line.
  ASSERT_EQ(errors.reports().size(), 4u) << errors.joined();
  const auto& r = errors.reports();
  for (const auto& e : r) {
    EXPECT_EQ(e.program, "T-PRUEBA");
    EXPECT_EQ(e.file, kProgramFile);
  }
  EXPECT_EQ(r[0].line, static_cast<std::uint32_t>(log().line_unknown_property));
  EXPECT_EQ(r[0].message, "unknown property \"captoin\" of Box-Uno");
  EXPECT_EQ(r[0].text, std::string("T-PRUEBA: ") + kProgramFile + ":" +
                           std::to_string(log().line_unknown_property) +
                           ": unknown property \"captoin\" of Box-Uno");
  EXPECT_EQ(r[1].line, static_cast<std::uint32_t>(log().line_unknown_control));
  EXPECT_NE(r[1].message.find("unknown control \"Box-Nada\""), std::string::npos) << r[1].text;
  EXPECT_EQ(r[2].line, static_cast<std::uint32_t>(log().line_unknown_control));
  EXPECT_NE(r[2].message.find("bound to nothing"), std::string::npos) << r[2].text;
  EXPECT_EQ(r[3].line, static_cast<std::uint32_t>(log().line_not_a_number));
  EXPECT_NE(r[3].message.find("\"abc\" is not a number"), std::string::npos) << r[3].text;
  EXPECT_EQ(log().caption_after_errors, 7) << "the handler went on after the failures";
}

// Typed keys write and read what the names do, and fail where they would.
TEST(Runtime, TypedKeysWriteAndReadAsTheNamesDo) {
  ErrorLog errors;
  run("KEYS", [&](FormSession& s) {
    EXPECT_EQ(s.text("Box-Uno", "caption"), "Dos");
    EXPECT_EQ(s.property("Box-Uno", "frontcolor").toUInt(), 0xE5D7CAu);
    EXPECT_EQ(s.number("Box-Uno", "bordercornerlefttop"), 7);
    EXPECT_TRUE(s.property("Box-Uno", "backshadow").toBool());
    EXPECT_FALSE(s.property("INFO1", "Visible").toBool()) << "a key every kind has, on a label";
    EXPECT_EQ(s.text("SCROLL2", "Value"), "1950");
    EXPECT_EQ(s.text("CAMPO1", "Text"), "abc");
    EXPECT_EQ(s.text("Box-Uno", "font"), "Segoe UI, 9") << "a bad font text changes nothing";
    end_with_esc(s);
  });
  EXPECT_EQ(log().key_number_read, 7);
  EXPECT_EQ(log().key_value_read, 1950);
  EXPECT_EQ(log().key_flag_read, 1);
  const auto& r = errors.reports();
  ASSERT_EQ(r.size(), 3u) << errors.joined();
  EXPECT_EQ(r[0].line, static_cast<std::uint32_t>(log().line_key_of_another_kind));
  EXPECT_EQ(r[0].message, "unknown property \"Caption\" of Box-Uno");
  EXPECT_EQ(r[1].line, static_cast<std::uint32_t>(log().line_key_not_a_number));
  EXPECT_NE(r[1].message.find("\"abc\" is not a number"), std::string::npos) << r[1].text;
  EXPECT_EQ(r[2].line, static_cast<std::uint32_t>(log().line_key_bad_font));
  EXPECT_EQ(r[2].message, "bad font text \"Segoe UI, enorme\" for font of Box-Uno");
}

TEST(Runtime, OutsideHandlersTheReportNamesTheMainProgram) {
  ErrorLog errors;
  platform::set_main_program("PRUEBAS");
  const int rc = platform::run_form("T-PRUEBA", "Nada.DLL");
  platform::set_main_program("");
  EXPECT_NE(rc, 0);
  ASSERT_EQ(errors.reports().size(), 1u);
  EXPECT_EQ(errors.reports()[0].program, "PRUEBAS");
  EXPECT_EQ(errors.reports()[0].file, "tests/platform/runtime_test.cpp");
}

// --- RunForm failures: reported, survived.

TEST(Runtime, RunFormWithAMissingLibraryOrProgramIsReportedAndSurvived) {
  ErrorLog errors;
  form_test::ensure_runtime();
  EXPECT_NE(platform::run_form("T-PRUEBA", "Nada.DLL"), 0);
  EXPECT_NE(platform::run_form("T-NADA", kLibrary), 0);
  EXPECT_NE(platform::run_form("T-PRUEBA", "../formrt_test_forms.DLL"), 0);
  EXPECT_NE(platform::run_form("T-PRUEBA", "bin/formrt_test_forms.DLL"), 0);
  EXPECT_NE(platform::run_form("T-PRUEBA", "bin\\formrt_test_forms.DLL"), 0);
  ASSERT_EQ(errors.reports().size(), 5u) << errors.joined();
  EXPECT_NE(errors.reports()[0].message.find("Nada.DLL"), std::string::npos);
  EXPECT_NE(errors.reports()[0].message.find("not found"), std::string::npos);
  EXPECT_NE(errors.reports()[1].message.find("no program \"T-NADA\""), std::string::npos);
  for (int i = 2; i < 5; ++i) {
    EXPECT_NE(errors.reports()[i].message.find("refused"), std::string::npos)
        << errors.reports()[i].text;
  }
  // The caller goes on: the next run works.
  EXPECT_EQ(run("", end_with_esc), 0);
}

TEST(Runtime, TheLibraryNameIgnoresCaseAndExtension) {
  ErrorLog errors;
  set_action("");
  EXPECT_EQ(run_form_with("T-PRUEBA", "FORMRT_TEST_FORMS.dll", end_with_esc), 0);
  EXPECT_EQ(run_form_with("T-PRUEBA", "formrt_test_forms", end_with_esc), 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Runtime, ABadLayoutIsRefusedNamingFileLineAndEntry) {
  ErrorLog errors;
  form_test::ensure_runtime();
  EXPECT_NE(platform::run_form("T-MALA", kLibrary), 0);
  ASSERT_EQ(errors.reports().size(), 1u) << errors.joined();
  EXPECT_NE(errors.reports()[0].message.find(
                "layout \"tests/platform/test_program/mala.layout\", line 9, [Box Box-Info]: "
                "unknown property \"captoin\""),
            std::string::npos)
      << errors.reports()[0].text;
}

TEST(Runtime, EndFormInFormOpenNeverShowsTheWindow) {
  ErrorLog errors;
  bool ran = false;
  EXPECT_EQ(run("ENDOPEN", [&](FormSession&) { ran = true; }), 0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(log().form_open, 1);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// --- Forms: frame, size, pointer, activation.

TEST(Runtime, WindowFrameFourIsFramelessAndTheCloseEndsTheForm) {
  ErrorLog errors;
  const int rc = run("", [&](FormSession& s) {
    EXPECT_TRUE(s.window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(s.number("T-PRUEBA", "WindowFrame"), 4);
    s.window()->close();  // as the window system's close does
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(rc, 0);
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Runtime, AFormOpenedSmallerIsScaledAsAWhole) {
  ErrorLog errors;
  run("SIZE", [&](FormSession& s) {
    EXPECT_EQ(s.window()->width(), 150);
    EXPECT_EQ(s.window()->height(), 100);
    EXPECT_EQ(s.number("T-PRUEBA", "Width"), 150);
    // Box-Uno: 10,10 80x30 at scale 0.5; its properties keep the form units.
    EXPECT_EQ(s.number("Box-Uno", "Width"), 80);
    EXPECT_EQ(s.place("Box-Uno"), QRect(5, 5, 40, 15));
    // The form's mouse coordinates are in the units of its own Left and Top, so
    // that a program dragging it moves it by the pointer's distance.
    s.mouse_down("T-PRUEBA", QPoint(125, 10));
    EXPECT_EQ(log().last_x, 125);
    EXPECT_EQ(log().last_y, 10);
    s.mouse_up("T-PRUEBA", QPoint(125, 10));
    // Every control still lies inside the window.
    for (QWidget* w : s.window()->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || !w->isVisible()) continue;
      const QRect r(w->mapTo(s.window(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(s.window()->rect().contains(r)) << w->objectName().toStdString();
    }
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// A form that could never be seen (and so never closed) or one larger than
// any screen still opens usable; its properties read what was written.
TEST(Runtime, ASizeOfNothingOrBeyondTheScreenStillShowsTheForm) {
  struct Case {
    const char* action;
    std::int64_t width, height;
  };
  for (const Case& c : {Case{"NOSIZE", -10, 0}, Case{"HUGESIZE", 2147483647, 2147483647}}) {
    SCOPED_TRACE(c.action);
    ErrorLog errors;
    run(c.action, [&](FormSession& s) {
      EXPECT_EQ(s.number("T-PRUEBA", "Width"), c.width);
      EXPECT_EQ(s.number("T-PRUEBA", "Height"), c.height);
      const QSize shown = s.window()->size();
      const QSize screen = s.window()->screen()->availableGeometry().size();
      EXPECT_GE(shown.width(), 300);
      EXPECT_GE(shown.height(), 200);
      EXPECT_LE(shown.width(), std::max(300, screen.width()));
      EXPECT_LE(shown.height(), std::max(200, screen.height()));
      EXPECT_EQ(s.place("Box-Uno"), QRect(10, 10, 80, 30)) << "not scaled";
      end_with_esc(s);
    });
    EXPECT_TRUE(errors.empty()) << errors.joined();
  }
}

// A layout may design a form larger than any screen: it opens no larger than
// the screen's available area, its content scaled down, its properties as designed.
// A pointer written while the program has its form hidden shows with it; one
// written while the form is shown, at once.
TEST(Runtime, APointerWrittenWhileTheFormIsHiddenShowsWhenItShows) {
  run("", [&](FormSession& s) {
    QWidget* w = s.window();
    w->setProperty("Visible", false);
    ASSERT_FALSE(w->isVisible());
    w->setProperty("MousePointer", 3);
    w->setProperty("Visible", true);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(w->windowHandle()->cursor().shape(), Qt::IBeamCursor);
    w->setProperty("MousePointer", 11);
    EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(w->windowHandle()->cursor().shape(), Qt::WaitCursor);
    w->setProperty("MousePointer", 0);
    EXPECT_EQ(w->windowHandle()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(w->testAttribute(Qt::WA_SetCursor));
    end_with_esc(s);
  });
}

constexpr char kHugeLayout[] = "[Form T-GRANDE]\nWidth = 100000\nHeight = 65535\n";

TEST(Runtime, ALayoutLargerThanTheScreenOpensInsideIt) {
  ErrorLog errors;
  form_test::run_layout_with("T-GRANDE", kHugeLayout, [&](FormSession& s) {
    EXPECT_EQ(s.number("T-GRANDE", "Width"), 100000);
    EXPECT_EQ(s.number("T-GRANDE", "Height"), 65535);
    const QSize shown = s.window()->size();
    const QSize screen = s.window()->screen()->availableGeometry().size();
    EXPECT_LE(shown.width(), screen.width());
    EXPECT_LE(shown.height(), screen.height());
    EXPECT_GT(shown.width(), 0);
    s.request_close();
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Runtime, MousePointerNinetyNineUsesTheModulesCursor) {
  ErrorLog errors;
  run("POINTER", [&](FormSession& s) {
    EXPECT_EQ(s.window()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(s.window()->cursor().hotSpot(), QPoint(3, 1));
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
  run("BADPTR", end_with_esc);
  ASSERT_EQ(errors.reports().size(), 1u);
  EXPECT_NE(errors.reports()[0].message.find("no cursor named \"Nada\""), std::string::npos);
  EXPECT_EQ(errors.reports()[0].file, kProgramFile);
}

TEST(Runtime, NestedRunFormAndFormActivateAfterItCloses) {
  ErrorLog errors;
  run("NESTED", [&](FormSession& s) {
    bool inner_ran = false;
    form_test::on_next_form("T-PRUEBA", [&](FormSession& inner) {
      inner_ran = true;
      EXPECT_NE(inner.window(), s.window());
      EXPECT_TRUE(inner.window()->isModal());
      inner.key(Qt::Key_Escape);
    });
    s.click("Box-Uno");  // runs T-PRUEBA again; returns when it has ended
    EXPECT_TRUE(inner_ran);
    s.process(20);
    EXPECT_EQ(log().form_activate, 1);
    EXPECT_TRUE(s.open());
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// A program keeps the handles of its last form in its working storage; using
// one after that form closed, even after the runtime shut down and started
// again, is a reported failed call, never a freed shell. The shells of both
// forms are freed once the process ends (the sanitizer run checks it).
TEST(Runtime, AHandleKeptAfterItsFormClosedAndTheRuntimeRestartedIsReported) {
  run("NESTED", [&](FormSession& s) {
    form_test::on_next_form("T-PRUEBA", [&](FormSession& inner) { inner.key(Qt::Key_Escape); });
    s.click("Box-Uno");
    end_with_esc(s);
  });
  platform::runtime_unload();
  platform::runtime_load();
  ErrorLog errors;
  auto write_kept =
      reinterpret_cast<void (*)()>(prueba::test_library_symbol("prueba_write_kept_form"));
  ASSERT_NE(write_kept, nullptr);
  write_kept();
  ASSERT_EQ(errors.reports().size(), 1u) << errors.joined();
  EXPECT_NE(errors.reports()[0].message.find("form that has closed"), std::string::npos)
      << errors.joined();
}

// --- Numbers as far out as an int goes.

// A program may write any int into a place or a range. What reaches Qt stays
// within what it can place and draw: the window and the box keep their size
// on screen (before, an edge beyond an int left them with none or a negative
// one), and a scroll bar over the whole int range with a LargeChange of 1
// paints (before, Qt's style divided by the wrapped sum of the two, zero). The
// form's Left and Top still read what was written.
struct FarNumberCase {
  const char* name;
  const char* object;  // T-PRUEBA is the form
  struct Write {
    const char* property;
    int value;
  } writes[3];
};

void PrintTo(const FarNumberCase& c, std::ostream* os) {
  *os << c.name;
}

class FarNumberTest : public ::testing::TestWithParam<FarNumberCase> {};

TEST_P(FarNumberTest, LeavesWhatQtPlacesAndDrawsWhole) {
  const FarNumberCase& c = GetParam();
  ErrorLog errors;
  run("", [&](FormSession& s) {
    const bool form = std::string_view(c.object) == "T-PRUEBA";
    QObject* o = form ? s.window() : s.object(c.object);
    ASSERT_NE(o, nullptr);
    // A widget's place, or where the canvas draws a box.
    const auto geometry = [&] { return form ? s.window()->geometry() : s.place(c.object); };
    const QSize size = geometry().size();
    for (const auto& write : c.writes) {
      if (write.property != nullptr) o->setProperty(write.property, write.value);
    }
    EXPECT_FALSE(s.window()->grab().isNull());
    EXPECT_TRUE(geometry().isValid()) << geometry().top() << " " << geometry().bottom();
    EXPECT_EQ(geometry().size(), size);
    for (const auto& write : c.writes) {
      if (form && write.property != nullptr) {
        EXPECT_EQ(s.number(c.object, write.property), write.value);
      }
    }
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, FarNumberTest,
    ::testing::Values(FarNumberCase{"FormLeft", "T-PRUEBA", {{"Left", kMaxInt - 1}, {}}},
                      FarNumberCase{"FormTop", "T-PRUEBA", {{"Top", kMaxInt}, {}}},
                      FarNumberCase{
                          "FormLeftAndTop", "T-PRUEBA", {{"Left", kMinInt}, {"Top", kMaxInt}}},
                      FarNumberCase{"BoxLeft", "Box-Uno", {{"Left", kMaxInt}, {}}},
                      FarNumberCase{"BoxTop", "Box-Uno", {{"Top", kMaxInt}, {}}},
                      FarNumberCase{"ScrollBarOverEveryInt",
                                    "SCROLL2",
                                    {{"LargeChange", 1}, {"Min", kMinInt}, {"Max", kMaxInt}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Module functions and the clock.

TEST(Runtime, ModuleFunctionsAnswerAsALibraryWithoutClasses) {
  platform::ModuleRecord record{"Nada", 0};
  platform::module_attach(nullptr, record);
  EXPECT_EQ(record.attach_count, 1);
  EXPECT_EQ(platform::module_can_unload_now(nullptr, record), platform::kFalse);
  platform::module_detach(nullptr, record);
  EXPECT_EQ(record.attach_count, 0);
  EXPECT_EQ(platform::module_can_unload_now(nullptr, record), platform::kOk);
  void* object = &record;
  EXPECT_EQ(platform::module_get_class_object(nullptr, record, nullptr, nullptr, &object),
            platform::kClassNotAvailable);
  EXPECT_EQ(object, nullptr);
  object = &record;
  EXPECT_EQ(platform::module_get_class_object_by_name(nullptr, record, "X", &object),
            platform::kClassNotAvailable);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(platform::module_register_server(nullptr, record), platform::kOk);
  EXPECT_EQ(platform::module_unregister_server(nullptr, record), platform::kOk);
}

// A form library finds its own module from an address of its own; nothing
// answers for no address.
TEST(Runtime, ModuleOfAnAddressIsTheObjectThatHoldsIt) {
  static int in_this_executable = 0;
  Dl_info info{};
  ASSERT_NE(dladdr(&in_this_executable, &info), 0);
  EXPECT_EQ(platform::module_of(&in_this_executable), info.dli_fbase);
  ASSERT_NE(dladdr(reinterpret_cast<const void*>(&platform::runtime_load_count), &info), 0);
  EXPECT_EQ(platform::module_of(reinterpret_cast<const void*>(&platform::runtime_load_count)),
            info.dli_fbase)
      << "the runtime's own function lies in the runtime's library";
  EXPECT_NE(platform::module_of(&in_this_executable),
            platform::module_of(reinterpret_cast<const void*>(&platform::runtime_load_count)));
  EXPECT_EQ(platform::module_of(nullptr), nullptr);
}

TEST(Runtime, TheClockCanBeReplacedAndRestored) {
  {
    form_test::FixedClock clock{20230405, 9050700, 3};
    EXPECT_EQ(platform::clock_today(), 20230405);
    EXPECT_EQ(platform::clock_time_of_day(), 9050700);
    EXPECT_EQ(platform::clock_weekday(), 3);
    clock.fail_time(true);
    EXPECT_FALSE(platform::clock_time_of_day().has_value());
    clock.set(20230531, 23595999, 3);
    EXPECT_EQ(platform::clock_today(), 20230531);
  }
  const auto today = platform::clock_today();
  ASSERT_TRUE(today.has_value());
  EXPECT_GT(*today, 20000101);
  const auto time = platform::clock_time_of_day();
  ASSERT_TRUE(time.has_value());
  EXPECT_LT(*time, 24000000);
  const auto weekday = platform::clock_weekday();
  ASSERT_TRUE(weekday.has_value());
  EXPECT_GE(*weekday, 1);
  EXPECT_LE(*weekday, 7);
  // A clock that sets only today keeps the system's time of day.
  platform::Clock partial;
  partial.today = [] { return std::optional<std::int32_t>(19000101); };
  platform::Clock previous = platform::set_clock(partial);
  EXPECT_EQ(platform::clock_today(), 19000101);
  EXPECT_TRUE(platform::clock_time_of_day().has_value());
  platform::set_clock(previous);
}

TEST(Runtime, FormActivateWhenTheWindowSystemActivatesItAgain) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    EXPECT_EQ(log().form_activate, 0) << "not at its first display";
    QWidget other;
    other.setObjectName("OTRA");
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    for (int i = 0; i < 50 && !other.isActiveWindow(); ++i) s.process(5);
    if (!other.isActiveWindow()) {
      end_with_esc(s);
      GTEST_SKIP() << "this platform does not switch the active window";
    }
    s.window()->activateWindow();
    for (int i = 0; i < 50 && !s.window()->isActiveWindow(); ++i) s.process(5);
    EXPECT_EQ(log().form_activate, 1);
    other.hide();
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// --- Visible written by handlers, and Refresh.

namespace {

// Watches one control and records, for each Hide / Show / Paint it receives,
// the step the T-PRUEBA handler had reached, so a test tells which call sent
// it. A box that its panel draws is painted when its panel paints its place.
class StepWatcher : public QObject {
 public:
  explicit StepWatcher(QObject* control)
      : widget_(control->isWidgetType() ? static_cast<QWidget*>(control)
                                        : static_cast<QWidget*>(control->parent())) {
    if (!control->isWidgetType()) {
      const QRect in_window = control->property("geometry").toRect();
      place_ = QRect(widget_->mapFrom(widget_->window(), in_window.topLeft()), in_window.size());
    }
    widget_->installEventFilter(this);
  }
  ~StepWatcher() override {
    if (widget_ != nullptr) widget_->removeEventFilter(this);
  }
  std::vector<int> hides, shows, paints;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != widget_) return false;
    switch (e->type()) {
      case QEvent::Hide:
      case QEvent::HideToParent:
        hides.push_back(log().step);
        break;
      case QEvent::Show:
      case QEvent::ShowToParent:
        shows.push_back(log().step);
        break;
      case QEvent::Paint:
        if (place_.isNull() || static_cast<QPaintEvent*>(e)->rect().intersects(place_)) {
          paints.push_back(log().step);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QPointer<QWidget> widget_;
  QRect place_;  // of a box its panel draws, on the panel
};

int count_of(const std::vector<int>& steps, int step) {
  return static_cast<int>(std::count(steps.begin(), steps.end(), step));
}

// Raises Box-Uno's Click without moving the pointer (a real click would put the
// pointer over widgets and so change what may be held back).
void click_uno(FormSession& s) {
  s.process(20);  // paints still due from the opening
  s.raise("Box-Uno", platform::Event::Click);
}

}  // namespace

TEST(RuntimeVisibility, APanelHiddenAndShownAgainInOneHandlerNeverHides) {
  ErrorLog errors;
  run("VFLIP", [&](FormSession& s) {
    QWidget* panel = s.widget("PANEL1");
    ASSERT_TRUE(panel->isVisible());
    StepWatcher watch(panel);
    click_uno(s);
    EXPECT_EQ(log().step, 2);
    EXPECT_EQ(log().visible_after_hide, 0) << "Visible reads what was written";
    EXPECT_EQ(log().visible_after_show, 1);
    EXPECT_TRUE(watch.hides.empty()) << "the panel's widget was hidden";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(s.visible("PANEL1"));
    EXPECT_EQ(s.text("Box-G(2)", "caption"), "12");
    EXPECT_TRUE(s.shown("Box-G(2)"));
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(RuntimeVisibility, APanelHiddenByAHandlerIsHiddenWhenItReturns) {
  ErrorLog errors;
  run("VHIDE", [&](FormSession& s) {
    QWidget* panel = s.widget("PANEL1");
    StepWatcher watch(panel);
    click_uno(s);
    EXPECT_EQ(log().visible_after_hide, 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(s.visible("PANEL1"));
    EXPECT_FALSE(s.shown("Box-G(1)"));
    // Held back to the handler's end: after its last statement.
    EXPECT_EQ(watch.hides, std::vector<int>(watch.hides.size(), 2));
    EXPECT_FALSE(watch.hides.empty());
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(RuntimeVisibility, APanelHoldingTheFocusHidesAtOnceAndTheFocusLeavesIt) {
  ErrorLog errors;
  run("VFOCUS", [&](FormSession& s) {
    QWidget* panel = s.widget("PANEL2");
    QWidget* campo = s.widget("CAMPO2");
    campo->setFocus();
    s.process(10);
    ASSERT_EQ(QApplication::focusWidget(), campo);
    StepWatcher watch(panel);
    click_uno(s);
    ASSERT_FALSE(watch.hides.empty());
    EXPECT_EQ(watch.hides.front(), 1) << "the hide waited for the handler's end";
    EXPECT_FALSE(panel->isVisible());
    EXPECT_NE(QApplication::focusWidget(), campo);
    EXPECT_FALSE(campo->hasFocus());
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// Each of these calls could show a hide held back, so it applies it first:
// PANEL1's widget must hide during the call (step 1), not when the handler ends.
TEST(RuntimeVisibility, CallsThatCouldTellApplyAPendingVisibleFirst) {
  for (const char* action : {"VREFRESH", "VSETFOC", "VACTIV", "VENABLED", "VFORMVIS", "VNESTED"}) {
    SCOPED_TRACE(action);
    ErrorLog errors;
    run(action, [&](FormSession& s) {
      QWidget* panel = s.widget("PANEL1");
      StepWatcher watch(panel);
      bool inner_ran = false;
      if (std::strcmp(action, "VNESTED") == 0) {
        form_test::on_next_form("T-PRUEBA", [&](FormSession& inner) {
          inner_ran = true;
          inner.key(Qt::Key_Escape);
        });
      }
      click_uno(s);
      EXPECT_EQ(log().step, 2);
      EXPECT_EQ(log().visible_after_hide, 0);
      ASSERT_FALSE(watch.hides.empty());
      EXPECT_EQ(watch.hides.front(), 1);
      EXPECT_FALSE(panel->isVisible());
      if (std::strcmp(action, "VNESTED") == 0) {
        EXPECT_TRUE(inner_ran);
      }
      s.process(20);
      end_with_esc(s);
    });
    EXPECT_TRUE(errors.empty()) << errors.joined();
  }
}

TEST(RuntimeRefresh, PaintsAChangedCaptionBeforeTheHandlerReturns) {
  ErrorLog errors;
  run("PAINT", [&](FormSession& s) {
    StepWatcher watch(s.object("Box-G(1)"));
    click_uno(s);
    EXPECT_GE(count_of(watch.paints, 1), 1) << "not painted by the Refresh";
    EXPECT_EQ(s.text("Box-G(1)", "caption"), "99");
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(RuntimeRefresh, NothingChangedPaintsNothing) {
  ErrorLog errors;
  run("PAINT0", [&](FormSession& s) {
    std::vector<std::unique_ptr<StepWatcher>> watches;
    const char* names[] = {"Box-Uno", "Box-G(1)", "Box-G(2)", "PANEL1", "INFO1", "CAMPO1"};
    for (const char* name : names) watches.push_back(std::make_unique<StepWatcher>(s.object(name)));
    click_uno(s);
    EXPECT_EQ(log().step, 2);
    for (std::size_t i = 0; i < watches.size(); ++i) {
      EXPECT_EQ(count_of(watches[i]->paints, 1), 0) << names[i] << " painted again";
    }
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// Writes go through the kind's memory of the last two properties looked up;
// alternating three over two kinds must still reach the property named.
TEST(RuntimeProperties, AlternatingWritesOverTwoKindsReachTheirOwnProperty) {
  ErrorLog errors;
  run("PROPS", [&](FormSession& s) {
    click_uno(s);
    EXPECT_EQ(log().prop_rounds, 3);
    EXPECT_EQ(log().prop_mismatches, 0);
    // The last round's values (round 2, steps 0..11 of the order 0,1,0,2,1,2,2,0,1,1,0,2).
    EXPECT_EQ(s.text("Box-Uno", "caption"), "v210");
    EXPECT_EQ(s.property("Box-Uno", "bordercolor").toUInt(), 0x010203u * (209 % 60 + 1));
    EXPECT_EQ(s.number("Box-Uno", "borderwidth"), 211 % 50 + 1);
    EXPECT_EQ(s.text("INFO1", "Caption"), "v210");
    EXPECT_EQ(s.number("INFO1", "Left"), 15);
    EXPECT_TRUE(s.flag("INFO1", "Enabled"));
    EXPECT_EQ(s.widget("INFO1")->x(), 15);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}
