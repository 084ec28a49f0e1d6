// DEMOCAL for a user without a mouse or with a screen reader: the dialogs in
// keyboard mode when Tornel asks for it, the fields read by their labels'
// names and their text, and the answer of a dialog heard on its bar.

#include <QAccessible>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "demo_support.h"

namespace {

using demo_test::kOnBar;
using demo_test::OnDialog;
using demo_test::run_democal;
using form_test::FormSession;

class TornelKeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    demo::set_keyboard_mode(false);
    EXPECT_TRUE(errors.empty()) << errors.joined();
  }

  static std::string read(FormSession& s, const char* control, QAccessible::Text t) {
    QAccessibleInterface* a = s.accessible(control);
    return a != nullptr ? a->text(t).toStdString() : std::string("<none>");
  }
  // The text a screen reader reads in a field: what the field shows.
  static std::string text_of(FormSession& s, const char* control) {
    QAccessibleInterface* a = s.accessible(control);
    QAccessibleTextInterface* t = a != nullptr ? a->textInterface() : nullptr;
    return t != nullptr ? t->text(0, t->characterCount()).toStdString() : std::string("<none>");
  }

  form_test::ErrorLog errors;
  form_test::FixedClock clock{20230405, 9050700, 3};
};

TEST_F(TornelKeysTest, TheFieldsAreReadByTheirLabelsAndTheirText) {
  run_democal([&](FormSession& s) {
    EXPECT_EQ(read(s, "CmText5", QAccessible::Name), "Fecha");
    EXPECT_EQ(read(s, "CmText6", QAccessible::Name), "Nro de Semana");
    EXPECT_EQ(read(s, "CmText7", QAccessible::Name), "Mes/A\303\261o");
    EXPECT_EQ(text_of(s, "CmText5"), "05/04/2023");
    EXPECT_EQ(read(s, "CmStatic4", QAccessible::Name), "Fecha") << "the label stays as it is";
    s.key(Qt::Key_Escape);
  });
}

// --keyboard: the calendar takes the arrows and Return, and the date picked is
// heard on the bar that opened it.
struct ModeCase {
  const char* name;
  bool keyboard;
  const char* held;   // CmText5 afterwards
  const char* shown;  // as the field shows and reads it
  const char* heard;  // the bar's description
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.name;
}

class TornelMode : public TornelKeysTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TornelMode, TheCalendarTakesKeysOnlyInKeyboardMode) {
  const ModeCase& c = GetParam();
  demo::set_keyboard_mode(c.keyboard);
  run_democal([&](FormSession& s) {
    OnDialog calendar("F-CALENDARIO", [&](FormSession& cal) {
      cal.key(Qt::Key_Right);
      cal.key(Qt::Key_Return);
      if (cal.open()) cal.key(Qt::Key_Escape);
    });
    s.click_at("Box-LBLFECHA", kOnBar);
    s.process(20);
    ASSERT_TRUE(calendar.ran());
    EXPECT_EQ(s.text("CmText5", "Text"), c.held);
    EXPECT_EQ(text_of(s, "CmText5"), c.shown);
    EXPECT_EQ(read(s, "Box-LBLFECHA", QAccessible::Description), c.heard);
    EXPECT_EQ(read(s, "Box-LBLFECHA", QAccessible::Name), "Elegir una fecha");
    s.key(Qt::Key_Escape);
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, TornelMode,
                         ::testing::Values(ModeCase{"keyboard", true, "06042023", "06/04/2023",
                                                    "Fecha: jueves, 6 de abril de 2023, semana 14"},
                                           // Esc leaves today in FECHA-LINK and the week "00".
                                           ModeCase{"raw", false, "05042023", "05/04/2023",
                                                    "Fecha: mi\303\251rcoles, 5 de abril de 2023"}),
                         [](const auto& info) { return std::string(info.param.name); });

bool focused(FormSession& s, const char* control) {
  QAccessibleInterface* a = s.accessible(control);
  return a != nullptr && a->state().focused;
}

// Presses Tab until `control` has the focus; false after more than a round.
bool tab_to(FormSession& s, const char* control) {
  for (int i = 0; i < 12; ++i) {
    if (focused(s, control)) return true;
    s.key(Qt::Key_Tab);
  }
  return false;
}

// In both modes: the bars and Salir are reached by Tab, Return and Space click
// them; the focus is marked only in keyboard mode.
class TornelStops : public TornelKeysTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TornelStops, TheBarsAndSalirAreTabStops) {
  demo::set_keyboard_mode(GetParam());
  const int rc = run_democal([&](FormSession& s) {
    EXPECT_EQ(s.flag("DEMOCAL", "FocusMark"), GetParam());
    OnDialog calendar("F-CALENDARIO", [](FormSession& cal) { cal.key(Qt::Key_Escape); });
    ASSERT_TRUE(tab_to(s, "Box-LBLFECHA"));
    s.key(Qt::Key_Return);
    s.process(20);
    EXPECT_TRUE(calendar.ran());
    EXPECT_TRUE(focused(s, "Box-LBLFECHA")) << "the focus comes back to the bar";
    OnDialog months("F-MESES", [](FormSession& m) { m.click("Box-BTNCan"); });
    ASSERT_TRUE(tab_to(s, "Box-LBLFECHA1"));
    s.key(Qt::Key_Space, " ");
    s.process(20);
    EXPECT_TRUE(months.ran());
    ASSERT_TRUE(tab_to(s, "Box-BTNSALIR"));
    s.key(Qt::Key_Return);
    EXPECT_FALSE(s.open());
  });
  EXPECT_EQ(rc, 0);
}

// Once round from the date field, top to bottom as the form reads, and no
// stop without a control: a screen reader speaks at every Tab.
TEST_P(TornelStops, TabGoesRoundTheFieldsAndBarsInTheFormsOrder) {
  demo::set_keyboard_mode(GetParam());
  run_democal([&](FormSession& s) {
    const char* const stops[] = {"Box-LBLFECHA",  "CmText5", "CmText6",
                                 "Box-LBLFECHA1", "CmText7", "Box-BTNSALIR"};
    const auto now = [&] {
      std::string at;
      for (const char* c : stops) {
        if (focused(s, c)) at += at.empty() ? c : std::string(" and ") + c;
      }
      return at.empty() ? std::string("no control") : at;
    };
    ASSERT_TRUE(tab_to(s, "CmText5"));
    std::vector<std::string> round;
    for (int i = 0; i < 6; ++i) {
      s.key(Qt::Key_Tab);
      round.push_back(now());
    }
    EXPECT_EQ(round, (std::vector<std::string>{"CmText6", "Box-LBLFECHA1", "CmText7",
                                               "Box-BTNSALIR", "Box-LBLFECHA", "CmText5"}));
    s.key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(now(), "Box-LBLFECHA") << "Shift+Tab goes back";
    s.key(Qt::Key_Escape);
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, TornelStops, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "keyboard" : "raw"; });

TEST_F(TornelKeysTest, TheMonthPickerTakesKeysInKeyboardMode) {
  demo::set_keyboard_mode(true);
  run_democal([&](FormSession& s) {
    OnDialog months("F-MESES", [&](FormSession& m) {
      m.key(Qt::Key_Down);      // April to August
      m.key(Qt::Key_PageDown);  // 2024
      m.key(Qt::Key_Return);    // Aceptar
      if (m.open()) m.click("Box-BTNCan");
    });
    s.click_at("Box-LBLFECHA1", kOnBar);
    s.process(20);
    ASSERT_TRUE(months.ran());
    EXPECT_EQ(s.text("CmText7", "Text"), "08/2024");
    EXPECT_EQ(text_of(s, "CmText7"), "08/2024");
    EXPECT_EQ(read(s, "Box-LBLFECHA1", QAccessible::Description), "Mes/A\303\261o: agosto de 2024");
    s.key(Qt::Key_Escape);
  });
}

}  // namespace
