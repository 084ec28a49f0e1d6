// The calendar read by assistive technology (through Qt's accessibility,
// offscreen): each control's role, name, description and actions, the names
// following the month on display, and the actions ending as real input does.

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calendar_session.h"
#include "platform/src/base/test_hooks.h"

namespace calendar_test {
namespace {

QAccessibleInterface* accessible(FormSession& s, std::string_view control) {
  return s.accessible(control);
}

std::string read(FormSession& s, std::string_view control, QAccessible::Text t) {
  QAccessibleInterface* a = accessible(s, control);
  return a != nullptr ? a->text(t).toStdString() : "<no interface>";
}

const std::string kPress = QAccessibleActionInterface::pressAction().toStdString();
const std::vector<std::string> kDayActions = {kPress, "doubleClick", "Elegir"};

using ReadCase = form_test::AccessibleReading;

class ReadTest : public CalendarTest, public ::testing::WithParamInterface<ReadCase> {};

// Opened on 5 April 2023, today.
TEST_P(ReadTest, OnTheFifthOfApril) {
  const ReadCase& c = GetParam();
  run("05042023", [&](FormSession& s) {
    form_test::expect_reading(s, c);
    press_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ReadTest,
    ::testing::Values(
        ReadCase{"F-CALENDARIO", QAccessible::Dialog, "Calendario", "", {}},
        ReadCase{"Box-F2(3)", QAccessible::Button, "mi\303\251rcoles, 5 de abril de 2023",
                 "hoy, seleccionado", kDayActions},
        ReadCase{"Box-F2(4)", QAccessible::Button, "jueves, 6 de abril de 2023", "", kDayActions},
        ReadCase{"Box-F1(1)", QAccessible::Button, "lunes, 27 de marzo de 2023", "", kDayActions},
        ReadCase{"Box-F6(7)", QAccessible::Button, "domingo, 7 de mayo de 2023", "", kDayActions},
        ReadCase{"Box-F1(8)", QAccessible::RowHeader, "semana 13", "", {}},
        ReadCase{"Box-LBLDIA(3)", QAccessible::StaticText, "mi\303\251rcoles", "", {}},
        ReadCase{"Box-PageLeft", QAccessible::Button, "Mes anterior", "", {kPress}},
        ReadCase{"Box-PageRight", QAccessible::Button, "Mes siguiente", "", {kPress}},
        // The year and month panels are hidden at the open: their buttons
        // offer nothing until shown.
        ReadCase{"Box-PageUp", QAccessible::Button, "A\303\261os anteriores", "", {}},
        ReadCase{"Box-PageDown", QAccessible::Button, "A\303\261os siguientes", "", {}},
        ReadCase{"Box-Info", QAccessible::Button, "Abril de 2023", "", {kPress}},
        ReadCase{"Box-BTNHOY", QAccessible::Button, "Hoy", "Ir a Hoy 05/04/2023 ", {kPress}},
        ReadCase{"BoxMeses(9)", QAccessible::Button, "septiembre", "", {}}),
    [](const auto& info) {
      std::string name = info.param.control;
      std::erase_if(name, [](char c) { return c == '-' || c == '(' || c == ')'; });
      return name;
    });

// The names follow the month on display; the captions keep their texts.
TEST_F(CalendarTest, NamesFollowAMonthStepAndTheSelectionFollowsAClick) {
  run("05042023", [&](FormSession& s) {
    s.click("Box-PageRight");
    EXPECT_EQ(read(s, "Box-Info", QAccessible::Name), "Mayo de 2023");
    EXPECT_EQ(read(s, "Box-F1(1)", QAccessible::Name), "lunes, 1 de mayo de 2023");
    EXPECT_EQ(s.text("Box-F1(1)", "caption"), " 1");
    // FECHA-LINK holds 5 May now: the day a pick would return.
    EXPECT_EQ(read(s, "Box-F1(5)", QAccessible::Description), "seleccionado");
    s.click("Box-F3(2)");  // Tuesday 16 May
    EXPECT_EQ(read(s, "Box-F3(2)", QAccessible::Description), "seleccionado");
    EXPECT_EQ(read(s, "Box-F1(5)", QAccessible::Description), "");
    press_esc(s);
  });
}

// Assistive technology's press and double click end as the pointer's do.
TEST_F(CalendarTest, DayActionsEndAsAClickAndADoubleClick) {
  const auto items = [&] {
    return std::vector<std::string>{caller.fecha_text(), caller.num_sem_text(),
                                    caller.dia_sem_text()};
  };
  run("05042023", [&](FormSession& s) {
    s.click("Box-F4(2)");
    s.double_click("Box-F3(5)");
  });
  const std::vector<std::string> by_pointer = items();
  run("05042023", [&](FormSession& s) {
    accessible(s, "Box-F4(2)")->actionInterface()->doAction(QString::fromStdString(kPress));
    s.process();
    accessible(s, "Box-F3(5)")->actionInterface()->doAction(QStringLiteral("doubleClick"));
    EXPECT_TRUE(s.open()) << "the call returns before the pick";
    s.process();
    EXPECT_FALSE(s.open()) << "the double-click action picks the day and ends the dialog";
  });
  EXPECT_EQ(items(), by_pointer);
  EXPECT_EQ(caller.fecha_text(), "14042023");
}

// Shown by a click on the title, the month panel's buttons take actions and
// the day boxes under it take none and are not shown; the month scroll bar
// outside the window takes no value, so the title keeps its month.
TEST_F(CalendarTest, OnlyWhatIsSeenTakesActionsAndValues) {
  run("05042023", [&](FormSession& s) {
    QAccessibleValueInterface* month = accessible(s, "SCROLL1")->valueInterface();
    ASSERT_NE(month, nullptr);
    month->setCurrentValue(13);
    s.process();
    EXPECT_EQ(s.number("SCROLL1", "Value"), 4);
    EXPECT_EQ(read(s, "Box-Info", QAccessible::Name), "Abril de 2023");

    s.click("Box-Info");
    EXPECT_EQ(form_test::action_names(accessible(s, "BoxMeses(9)")),
              std::vector<std::string>{kPress});
    QAccessibleInterface* covered = accessible(s, "Box-F3(2)");
    EXPECT_TRUE(form_test::action_names(covered).empty());
    EXPECT_TRUE(covered->state().offscreen);
    covered->actionInterface()->doAction(QStringLiteral("doubleClick"));
    s.process();
    EXPECT_TRUE(s.open()) << "a covered day picks nothing";
    press_esc(s);
  });
}

// The picked day, the month and the year on display carry the selected
// state and tell of its change; "Elegir" picks a day and ends the dialog.
TEST_F(CalendarTest, SelectedStatesAndElegir) {
  form_test::ListeningReader reader;
  const auto selected = [&](FormSession& s, const char* control) {
    return accessible(s, control)->state().selected != 0;
  };
  run("05042023", [&](FormSession& s) {
    EXPECT_TRUE(selected(s, "Box-F2(3)")) << "5 April, marked";
    EXPECT_FALSE(selected(s, "Box-F2(4)"));
    EXPECT_TRUE(selected(s, "BoxMeses(4)")) << "April, on display";
    EXPECT_FALSE(selected(s, "BoxMeses(9)"));
    reader.clear();
    s.click("Box-F3(2)");  // Tuesday 11 April
    EXPECT_TRUE(selected(s, "Box-F3(2)"));
    EXPECT_FALSE(selected(s, "Box-F2(3)"));
    EXPECT_EQ(reader.count("Box-F3(2)", QAccessible::StateChanged), 1);
    EXPECT_EQ(reader.count("Box-F2(3)", QAccessible::StateChanged), 1);
    EXPECT_FALSE(reader.told("Box-F2(4)", QAccessible::StateChanged)) << "unchanged";
    accessible(s, "Box-F4(2)")->actionInterface()->doAction(QStringLiteral("Elegir"));
    s.process();
    EXPECT_FALSE(s.open()) << "Elegir picks and ends the dialog";
  });
  EXPECT_EQ(caller.fecha_text(), "18042023");
}

// A month step renames the title and the day boxes, a click moves the
// selection: a listening screen reader is told of each, so that it announces
// them where the user is, and of nothing that stayed.
TEST_F(CalendarTest, TheNewMonthAndSelectionAreAnnounced) {
  form_test::ListeningReader reader;
  run("05042023", [&](FormSession& s) {
    reader.clear();
    s.click("Box-PageRight");
    EXPECT_TRUE(reader.told("Box-Info", QAccessible::NameChanged));
    EXPECT_TRUE(reader.told("Box-F1(1)", QAccessible::NameChanged));
    EXPECT_TRUE(reader.told("Box-F1(8)", QAccessible::NameChanged)) << "its week is 18 now";
    EXPECT_FALSE(reader.told("Box-LBLDIA(1)", QAccessible::NameChanged)) << "still lunes";
    reader.clear();
    s.click("Box-F3(2)");
    EXPECT_TRUE(reader.told("Box-F3(2)", QAccessible::DescriptionChanged));
    EXPECT_TRUE(reader.told("Box-F1(5)", QAccessible::DescriptionChanged)) << "no longer selected";
    EXPECT_FALSE(reader.told("Box-F2(1)", QAccessible::DescriptionChanged)) << "unchanged";
    EXPECT_FALSE(reader.told("Box-F2(1)", QAccessible::NameChanged)) << "the same month";
    press_esc(s);
  });
}

// With no screen reader listening, a month step builds no day's text: what
// the program last wrote for a box stays until assistive technology reads it,
// and then reads what the box shows now.
TEST_F(CalendarTest, TheDaysTextsAreBuiltOnlyWhenRead) {
  const auto written = [](FormSession& s, const char* box) {
    return s.text(box, "AccessibleName") + "|" + s.text(box, "AccessibleDescription");
  };
  run("05042023", [&](FormSession& s) {
    EXPECT_EQ(written(s, "Box-F2(3)"), "|") << "nothing asked yet";
    EXPECT_EQ(read(s, "Box-F2(3)", QAccessible::Name), "mi\303\251rcoles, 5 de abril de 2023");
    EXPECT_EQ(written(s, "Box-F2(3)"), "mi\303\251rcoles, 5 de abril de 2023|hoy, seleccionado");
    for (int i = 0; i < 3; ++i) s.click("Box-PageRight");
    s.click("Box-F1(6)");  // Saturday 1 July
    EXPECT_EQ(written(s, "Box-F2(3)"), "mi\303\251rcoles, 5 de abril de 2023|hoy, seleccionado")
        << "three steps and a pick wrote nothing";
    EXPECT_EQ(written(s, "Box-F1(6)"), "|");
    EXPECT_EQ(read(s, "Box-F2(3)", QAccessible::Description), "");
    EXPECT_EQ(read(s, "Box-F2(3)", QAccessible::Name), "mi\303\251rcoles, 5 de julio de 2023");
    EXPECT_EQ(read(s, "Box-F1(6)", QAccessible::Description), "seleccionado");
    EXPECT_EQ(read(s, "Box-F1(8)", QAccessible::Name), "semana 26");
    press_esc(s);
  });
}

// The month panel shown tells a listening screen reader of its buttons
// showing and of the days it covers hidden, and the other way round when it
// goes; hit-testing finds its buttons where they are drawn, never a day
// beneath.
TEST_F(CalendarTest, TheMonthPanelTellsOfItsButtonsAndIsFoundWhereItIsDrawn) {
  form_test::ListeningReader reader;
  run("05042023", [&](FormSession& s) {
    reader.clear();
    s.click("Box-Info");
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(reader.count(month_box(m), QAccessible::ObjectShow), 1) << m;
    }
    EXPECT_TRUE(reader.told("Box-F3(2)", QAccessible::ObjectHide)) << "covered";
    EXPECT_FALSE(reader.told("Box-PageLeft", QAccessible::ObjectHide)) << "not covered";
    EXPECT_FALSE(reader.told("Box-F3(2)", QAccessible::ObjectShow));

    const QRect day = s.place("Box-F3(2)");
    const QPoint at = s.window()->mapToGlobal(day.center());
    QAccessibleInterface* hit = accessible(s, "F-CALENDARIO");
    for (QAccessibleInterface* in = hit; in != nullptr; in = in->childAt(at.x(), at.y())) hit = in;
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object()->parent()->objectName().toStdString(), "PANTA-MESES");
    EXPECT_EQ(accessible(s, "PANTA-DIA")->childAt(at.x(), at.y()), nullptr);

    reader.clear();
    s.click(month_box(6));
    EXPECT_EQ(reader.count(month_box(6), QAccessible::ObjectHide), 1);
    EXPECT_TRUE(reader.told("Box-F3(2)", QAccessible::ObjectShow)) << "uncovered";
    EXPECT_EQ(accessible(s, "PANTA-DIA")->childAt(at.x(), at.y())->object()->objectName(),
              QStringLiteral("Box-F3(2)"));
    press_esc(s);
  });
}

// The title names the month the grid shows: it labels and controls the grid.
TEST_F(CalendarTest, TheTitleLabelsAndControlsTheGrid) {
  run("05042023", [&](FormSession& s) {
    const auto related = [&](const char* from, QAccessible::Relation relation) {
      std::vector<std::string> names;
      for (const auto& [other, r] : accessible(s, from)->relations(relation)) {
        names.push_back(other->object()->objectName().toStdString());
      }
      return names;
    };
    const std::vector<std::string> grid{"PANTA-DIA"}, title{"Box-Info"};
    EXPECT_EQ(related("Box-Info", QAccessible::Labelled), grid);
    EXPECT_EQ(related("Box-Info", QAccessible::Controlled), grid);
    EXPECT_EQ(related("PANTA-DIA", QAccessible::Label), title);
    EXPECT_EQ(related("PANTA-DIA", QAccessible::Controller), title);
    EXPECT_TRUE(related("PANTA-MESES", QAccessible::AllRelations).empty());
    press_esc(s);
  });
}

}  // namespace
}  // namespace calendar_test
