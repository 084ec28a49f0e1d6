// What assistive technology reads of each control kind and what it can do,
// through Qt's accessibility, on T-PRUEBA offscreen.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDialog>
#include <QWidget>
#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/src/base/test_hooks.h"
#include "tests/platform/prueba_session.h"
#include "vismarc/formrt/resources.h"
#include "vismarc/formrt/runtime.h"

namespace {

using form_test::ErrorLog;
using form_test::FormSession;
using prueba::end_with_esc;
using prueba::log;
using prueba::run;

// Asks the session anew at each call, so callers keep no interface longer than they need it. Both
// this and text() take for granted that the control has one.
QAccessibleInterface* accessible(FormSession& s, const char* control) {
  return s.accessible(control);
}

// Returns UTF-8, so the result can be compared directly with the literals here.
std::string text(QAccessibleInterface* a, QAccessible::Text t) {
  return a->text(t).toStdString();
}

using ReadCase = form_test::AccessibleReading;

class AccessibleReadTest : public ::testing::TestWithParam<ReadCase> {};

// Opens the form once per control kind, so a failure names the kind and cannot disturb the others.
// The log is created before the run and checked after it, which covers errors raised while the
// form closes.
TEST_P(AccessibleReadTest, RoleNameDescriptionAndActions) {
  const ReadCase& c = GetParam();
  ErrorLog errors;
  run("", [&](FormSession& s) {
    form_test::expect_reading(s, c);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// Qt supplies the names of its standard actions, so they are taken from there. "doubleClick" is
// not one of them and is written out in the table.
const std::string kPress = QAccessibleActionInterface::pressAction().toStdString();
const std::string kToggle = QAccessibleActionInterface::toggleAction().toStdString();

// A caption serves as the name, trailing blanks included, as in "Enero     ". The text field has
// no name but gives its hint as description. The last function makes the test names.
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
      // GoogleTest does not accept hyphens or brackets in test names, so they are taken out:
      // "Box-G(3)" becomes "BoxG3".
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

// The actions go the way of the pointer: the same events reach the program,
// from the event loop, after the call that asked has returned.
TEST(Accessible, ActionsRaiseTheEventsOfThePointerOnceTheCallReturned) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    accessible(s, "Box-Uno")->actionInterface()->doAction(QString::fromStdString(kPress));
    EXPECT_EQ(log().clicks, 0) << "nothing runs inside the caller's call";
    s.process();
    EXPECT_EQ(log().clicks, 1);
    EXPECT_EQ(log().last_click_index, 0);
    accessible(s, "Box-G(2)")->actionInterface()->doAction(QStringLiteral("doubleClick"));
    s.process();
    EXPECT_EQ(log().dbl_clicks, 1);
    EXPECT_EQ(log().last_click_index, 2);
    EXPECT_EQ(s.text("Box-G(2)", "caption"), "*");
    accessible(s, "CmCheck1")->actionInterface()->doAction(QString::fromStdString(kToggle));
    s.process();
    EXPECT_EQ(log().check_clicks, 1);
    EXPECT_EQ(s.number("CmCheck1", "Value"), 1);
    // An action the control does not offer does nothing.
    accessible(s, "Box-Uno")->actionInterface()->doAction(QStringLiteral("doubleClick"));
    s.process();
    EXPECT_EQ(log().dbl_clicks, 1);
    // A press asked for while the box could be reached, and hidden before the
    // loop runs it, is dropped.
    accessible(s, "Box-Uno")->actionInterface()->doAction(QString::fromStdString(kPress));
    ASSERT_TRUE(s.object("Box-Uno")->setProperty("Visible", false));
    s.process();
    EXPECT_EQ(log().clicks, 1);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// What a user could not reach offers no action, takes none and is not shown
// to assistive technology; each case changes T-PRUEBA so that one control is
// out of reach.
struct UnreachableCase {
  const char* what;
  const char* control;
  const char* changed;  // the control whose property is written
  std::vector<std::pair<const char*, int>> writes;
  bool showing;  // still reported showing (a disabled control is seen)
};

class UnreachableTest : public ::testing::TestWithParam<UnreachableCase> {};

TEST_P(UnreachableTest, OffersNoActionAndTakesNone) {
  const UnreachableCase& c = GetParam();
  ErrorLog errors;
  run("", [&](FormSession& s) {
    ASSERT_FALSE(form_test::action_names(accessible(s, c.control)).empty()) << "reachable first";
    for (const auto& [property, value] : c.writes) {
      ASSERT_TRUE(s.object(c.changed)->setProperty(property, value)) << property;
    }
    s.process();
    QAccessibleInterface* a = accessible(s, c.control);
    EXPECT_TRUE(form_test::action_names(a).empty()) << c.what;
    a->actionInterface()->doAction(QString::fromStdString(kPress));
    a->actionInterface()->doAction(QStringLiteral("doubleClick"));
    a->actionInterface()->doAction(QString::fromStdString(kToggle));
    s.process();
    EXPECT_EQ(log().clicks + log().dbl_clicks + log().check_clicks, 0) << c.what;
    const QAccessible::State st = a->state();
    EXPECT_EQ(!st.invisible && !st.offscreen, c.showing) << c.what;
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableTest,
    ::testing::Values(
        UnreachableCase{"hidden", "Box-Uno", "Box-Uno", {{"Visible", 0}}, false},
        UnreachableCase{"disabled", "Box-Uno", "Box-Uno", {{"Enabled", 0}}, true},
        UnreachableCase{"outside the window", "Box-Uno", "Box-Uno", {{"Left", 5000}}, false},
        UnreachableCase{"on a hidden panel", "Box-G(2)", "PANEL1", {{"Visible", 0}}, false},
        UnreachableCase{"on a disabled panel", "Box-G(2)", "PANEL1", {{"Enabled", 0}}, true},
        // PANEL2, built after PANEL1, laid over it.
        UnreachableCase{"under a shown panel",
                        "Box-G(2)",
                        "PANEL2",
                        {{"Left", 150}, {"Top", 100}, {"Width", 140}, {"Height", 90}},
                        false}),
    [](const auto& info) {
      std::string name = info.param.what;
      std::erase_if(name, [](char ch) { return ch == ' '; });
      return name;
    });

// A window under a modal dialog refuses actions, as it refuses the pointer.
TEST(Accessible, AWindowBlockedByAModalDialogTakesNoAction) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    s.process();
    QAccessibleInterface* a = accessible(s, "Box-Uno");
    EXPECT_TRUE(form_test::action_names(a).empty());
    a->actionInterface()->doAction(QString::fromStdString(kPress));
    s.process();
    EXPECT_EQ(log().clicks, 0);
    modal.hide();
    s.process();
    a->actionInterface()->doAction(QString::fromStdString(kPress));
    s.process();
    EXPECT_EQ(log().clicks, 1) << "the dialog gone, the window takes it again";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// Hit-testing finds what is drawn on top: a panel over another wins.
TEST(Accessible, HitTestingFindsThePanelOnTop) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    QObject* cover = s.object("PANEL2");
    for (const auto& [property, value] : {std::pair{"Left", 150}, std::pair{"Top", 100},
                                          std::pair{"Width", 140}, std::pair{"Height", 90}}) {
      ASSERT_TRUE(cover->setProperty(property, value));
    }
    s.process();
    const QPoint centre = s.window()->mapToGlobal(s.place("Box-G(2)").center());
    QAccessibleInterface* found = accessible(s, "T-PRUEBA")->childAt(centre.x(), centre.y());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->object()->objectName().toStdString(), "PANEL2");
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// What a box's program says of it for assistive technology alone: a header
// offers no action whatever the program answers, a pick is the double click
// in one step, and the selected state is read and announced once per change.
TEST(Accessible, ABoxReadsAsHeaderPickAndSelected) {
  ErrorLog errors;
  form_test::ListeningReader reader;
  run("", [&](FormSession& s) {
    QObject* header = s.object("Box-G(1)");
    ASSERT_TRUE(header->setProperty("AccessibleHeader", true));
    EXPECT_EQ(accessible(s, "Box-G(1)")->role(), QAccessible::RowHeader);
    EXPECT_TRUE(form_test::action_names(accessible(s, "Box-G(1)")).empty());
    accessible(s, "Box-G(1)")->actionInterface()->doAction(QString::fromStdString(kPress));
    s.process();
    EXPECT_EQ(log().clicks, 0);

    ASSERT_TRUE(s.object("Box-G(3)")->setProperty("AccessiblePick", true));
    QAccessibleInterface* pick = accessible(s, "Box-G(3)");
    EXPECT_EQ(form_test::action_names(pick),
              (std::vector<std::string>{kPress, "doubleClick", "Elegir"}));
    EXPECT_EQ(pick->actionInterface()->localizedActionName(QStringLiteral("Elegir")).toStdString(),
              "Elegir");
    pick->actionInterface()->doAction(QStringLiteral("Elegir"));
    s.process();
    EXPECT_EQ(log().dbl_clicks, 1);
    EXPECT_EQ(log().last_click_index, 3);
    // Box-Uno answers no double click: nothing to pick.
    ASSERT_TRUE(s.object("Box-Uno")->setProperty("AccessiblePick", true));
    EXPECT_EQ(form_test::action_names(accessible(s, "Box-Uno")), std::vector<std::string>{kPress});

    EXPECT_FALSE(pick->state().selected);
    reader.clear();
    ASSERT_TRUE(s.object("Box-G(3)")->setProperty("AccessibleSelected", true));
    ASSERT_TRUE(s.object("Box-G(3)")->setProperty("AccessibleSelected", true));
    EXPECT_TRUE(pick->state().selected);
    EXPECT_TRUE(pick->state().selectable);
    EXPECT_EQ(reader.count("Box-G(3)", QAccessible::StateChanged), 1);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// A control whose program answers Describe is asked for its texts when they
// are read, and only then; what the handler writes is read at once and told
// to no one. accessible_texts_changed() runs no handler while no one listens,
// and while one does, tells each name and selected state that changed.
TEST(Accessible, DescribeAsksTheProgramWhenReadAndTellsOnlyWhatChanged) {
  ErrorLog errors;
  run("DESCRIBE", [&](FormSession& s) {
    const auto retell = [&](const char* marked) {
      ASSERT_TRUE(s.object("CAMPO1")->setProperty("Text", QString::fromLatin1(marked)));
      s.key(Qt::Key_R, "r");
    };
    retell("2");
    EXPECT_EQ(log().describes, 0) << "no one read, no one listens";
    EXPECT_EQ(s.text("Box-G(2)", "AccessibleName"), "");
    EXPECT_EQ(accessible(s, "Box-G(2)")->text(QAccessible::Name).toStdString(), "Caja 2, marcada");
    EXPECT_TRUE(accessible(s, "Box-G(2)")->state().selected);
    EXPECT_GT(log().describes, 0);
    EXPECT_EQ(accessible(s, "Box-Uno")->text(QAccessible::Name).toStdString(), "Uno")
        << "a box whose program does not describe it reads its caption";
    {
      form_test::ListeningReader reader;
      for (const char* box : {"Box-G(1)", "Box-G(2)", "Box-G(3)"}) {
        accessible(s, box)->text(QAccessible::Name);
        accessible(s, box)->state();
      }
      EXPECT_TRUE(reader.all().empty()) << "a read tells nothing";
      retell("3");
      EXPECT_EQ(reader.count("Box-G(2)", QAccessible::NameChanged), 1);
      EXPECT_EQ(reader.count("Box-G(2)", QAccessible::StateChanged), 1);
      EXPECT_EQ(reader.count("Box-G(3)", QAccessible::NameChanged), 1);
      EXPECT_EQ(reader.count("Box-G(3)", QAccessible::StateChanged), 1);
      EXPECT_FALSE(reader.told("Box-G(1)", QAccessible::NameChanged)) << "unchanged";
      EXPECT_FALSE(reader.told("Box-Uno", QAccessible::NameChanged)) << "not described";
      EXPECT_EQ(accessible(s, "Box-G(3)")->text(QAccessible::Name).toStdString(),
                "Caja 3, marcada");
    }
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
    // Written from the event loop, clamped into the range as the pointer
    // would leave it; a value beyond the range raises one Change.
    const struct {
      double written;
      int held;
      int changes;
    } writes[] = {
        {2020, 2020, 1}, {2020, 2020, 1}, {3000, 2299, 2}, {-5, 1900, 3}, {2014.7, 2014, 4}};
    for (const auto& w : writes) {
      v->setCurrentValue(w.written);
      s.process();
      EXPECT_EQ(s.number("SCROLL2", "Value"), w.held) << w.written;
      EXPECT_EQ(log().scroll_changes, w.changes) << w.written;
    }
    // Not while the user cannot reach it.
    ASSERT_TRUE(s.widget("SCROLL2")->setProperty("Enabled", false));
    v->setCurrentValue(2100);
    s.process();
    EXPECT_EQ(s.number("SCROLL2", "Value"), 2014);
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

// DENTRO covers 10 to 70 in a window 200 wide, while FUERA starts at 400. The test then widens the
// window and expects the hidden field to become an ordinary one without being touched itself.
TEST(Accessible, AControlOutsideTheWindowIsNotShownNorFocusable) {
  ErrorLog errors;
  form_test::run_layout_with("T-FUERA", kOutsideLayout, [&](FormSession& s) {
    // Fetches the state again at each call, since a kept copy would not follow the widening.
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
    // Lets the resize be handled before the state is read again.
    s.process();
    EXPECT_FALSE(state("FUERA").offscreen);
    EXPECT_TRUE(state("FUERA").focusable);
    s.request_close();
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

}  // namespace
