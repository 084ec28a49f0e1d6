// What assistive technology reads of each control kind and what it can do,
// through Qt's accessibility, on T-PRUEBA offscreen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QWidget>
#include <ostream>
#include <string>
#include <vector>

#include "tests/platform/prueba_session.h"
#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/runtime.h"

namespace {

using form_test::ErrorLog;
using form_test::FormSession;
using prueba::end_with_esc;
using prueba::log;
using prueba::run;

QAccessibleInterface* accessible(FormSession& s, const char* control) {
  return s.accessible(control);
}

std::string text(QAccessibleInterface* a, QAccessible::Text t) {
  return a->text(t).toStdString();
}

using ReadCase = form_test::AccessibleReading;

class AccessibleReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AccessibleReadTest, RoleNameDescriptionAndActions) {
  const ReadCase& c = GetParam();
  ErrorLog errors;
  run("", [&](FormSession& s) {
    form_test::expect_reading(s, c);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

const std::string kPress = QAccessibleActionInterface::pressAction().toStdString();
const std::string kToggle = QAccessibleActionInterface::toggleAction().toStdString();

INSTANTIATE_TEST_SUITE_P(
    Kinds, AccessibleReadTest,
    ::testing::Values(
        ReadCase{"T-PRUEBA", QAccessible::Dialog, "Prueba", "", {}},
        ReadCase{"Box-Uno", QAccessible::Button, "Uno", "", {kPress}},
        ReadCase{"Box-G(3)", QAccessible::Button, "3", "", {kPress, "doubleClick"}},
        ReadCase{"INFO1", QAccessible::StaticText, "Enero     ", "", {kPress, "doubleClick"}},
        ReadCase{"CAMPO1", QAccessible::EditableText, "", "Introduzca Mes", {}},
        ReadCase{"SCROLL2", QAccessible::ScrollBar, "", "", {}},
        ReadCase{"CmCheck1", QAccessible::CheckBox, "Devolver", "", {kToggle}},
        ReadCase{"PANEL1", QAccessible::Grouping, "", "", {}}),
    [](const auto& info) {
      std::string name = info.param.control;
      std::erase_if(name, [](char c) { return c == '-' || c == '(' || c == ')'; });
      return name;
    });

// A name or description the program gives wins over the caption and the hint.
TEST(Accessible, TheProgramsNameAndDescriptionWin) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    QObject* box = s.object("Box-Uno");
    ASSERT_TRUE(box->setProperty("AccessibleName", QStringLiteral("Primero")));
    QWidget* field = s.widget("CAMPO1");
    ASSERT_TRUE(field->setProperty("AccessibleDescription", QStringLiteral("El mes, de 1 a 12")));
    EXPECT_EQ(text(accessible(s, "Box-Uno"), QAccessible::Name), "Primero");
    EXPECT_EQ(text(accessible(s, "CAMPO1"), QAccessible::Description), "El mes, de 1 a 12");
    EXPECT_EQ(s.text("Box-Uno", "caption"), "Uno") << "the caption stays as it is";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// The actions go the way of the pointer: the same events reach the program.
TEST(Accessible, ActionsRaiseTheEventsOfThePointer) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    accessible(s, "Box-Uno")->actionInterface()->doAction(QString::fromStdString(kPress));
    EXPECT_EQ(log().clicks, 1);
    EXPECT_EQ(log().last_click_index, 0);
    accessible(s, "Box-G(2)")->actionInterface()->doAction(QStringLiteral("doubleClick"));
    EXPECT_EQ(log().dbl_clicks, 1);
    EXPECT_EQ(log().last_click_index, 2);
    EXPECT_EQ(s.text("Box-G(2)", "caption"), "*");
    accessible(s, "CmCheck1")->actionInterface()->doAction(QString::fromStdString(kToggle));
    EXPECT_EQ(log().check_clicks, 1);
    EXPECT_EQ(s.number("CmCheck1", "Value"), 1);
    // An action the control does not offer does nothing.
    accessible(s, "Box-Uno")->actionInterface()->doAction(QStringLiteral("doubleClick"));
    EXPECT_EQ(log().dbl_clicks, 1);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// The boxes on the form are children of the window's interface, among its
// widgets in the order they were built, and found where the window draws them.
TEST(Accessible, TheWindowsBoxesAreItsChildrenWhereTheyWereBuilt) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    QAccessibleInterface* window = accessible(s, "T-PRUEBA");
    std::vector<std::string> names;
    for (int i = 0; i < window->childCount(); ++i) {
      QAccessibleInterface* child = window->child(i);
      ASSERT_NE(child, nullptr) << i;
      EXPECT_EQ(window->indexOfChild(child), i);
      const std::string name = child->object()->objectName().toStdString();
      if (!name.empty()) names.push_back(name);
    }
    const std::vector<std::string> built{"PANEL1", "PANEL2",  "Box-Uno",  "INFO1", "CAMPO1",
                                         "CAMPO3", "SCROLL2", "CmCheck1", "TIMER1"};
    EXPECT_EQ(names, built);
    QAccessibleInterface* box = accessible(s, "Box-Uno");
    EXPECT_EQ(box->parent()->object(), s.window());
    const auto at = [&](const char* control) {
      const QPoint centre = s.window()->mapToGlobal(s.place(control).center());
      QAccessibleInterface* found = window->childAt(centre.x(), centre.y());
      return found != nullptr ? found->object()->objectName().toStdString() : std::string();
    };
    EXPECT_EQ(at("Box-Uno"), "Box-Uno");
    EXPECT_EQ(at("CAMPO1"), "CAMPO1");
    EXPECT_EQ(box->rect(), QRect(s.window()->mapToGlobal(s.place("Box-Uno").topLeft()),
                                 s.place("Box-Uno").size()));
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(Accessible, AScrollBarGivesItsValueAndRange) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    QAccessibleInterface* a = accessible(s, "SCROLL2");
    QAccessibleValueInterface* v = a->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->minimumValue().toInt(), 1900);
    EXPECT_EQ(v->maximumValue().toInt(), 2299);
    EXPECT_EQ(v->currentValue().toInt(), s.number("SCROLL2", "Value"));
    EXPECT_EQ(text(a, QAccessible::Value), std::to_string(s.number("SCROLL2", "Value")));
    v->setCurrentValue(2020);
    EXPECT_EQ(s.number("SCROLL2", "Value"), 2020);
    EXPECT_EQ(log().scroll_changes, 1) << "a new value raises Change";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// A control wholly outside its window is not shown to assistive technology
// and not in the focus chain; once the window holds it, it is like any other.
constexpr char kOutsideLayout[] = R"([Form T-FUERA]
Width = 200
Height = 100

[TextBox DENTRO]
Left = 10
Top = 10
Width = 60
Height = 20

[TextBox FUERA]
Left = 400
Top = 10
Width = 60
Height = 20
)";

TEST(Accessible, AControlOutsideTheWindowIsNotShownNorFocusable) {
  ErrorLog errors;
  form_test::run_layout_with("T-FUERA", kOutsideLayout, [&](FormSession& s) {
    const auto state = [&](const char* control) { return accessible(s, control)->state(); };
    EXPECT_FALSE(state("DENTRO").offscreen);
    EXPECT_TRUE(state("DENTRO").focusable);
    EXPECT_TRUE(state("FUERA").offscreen);
    EXPECT_FALSE(state("FUERA").focusable);
    EXPECT_EQ(s.widget("FUERA")->focusPolicy(), Qt::NoFocus);
    // A program's SetFocus still reaches it.
    s.widget("FUERA")->setFocus();
    EXPECT_TRUE(s.widget("FUERA")->hasFocus());
    // Wide enough to hold it, the window shows it.
    ASSERT_TRUE(s.window()->setProperty("Width", 500));
    s.process();
    EXPECT_FALSE(state("FUERA").offscreen);
    EXPECT_TRUE(state("FUERA").focusable);
    s.request_close();
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

}  // namespace
