// Boxes drawn by the canvas of their container, on T-PRUEBA offscreen: what
// the pointer does to them on a panel and on the window, how they stack with
// the widgets built before and after them, and the keyboard focus they take
// when they are Tab stops.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "base/colour.h"
#include "base/test_hooks.h"
#include "controls/box_cell.h"
#include "support/form_driver.h"
#include "tests/platform/prueba_session.h"

namespace {

using form_test::ErrorLog;
using form_test::FormSession;
using prueba::end_with_esc;
using prueba::log;
using prueba::run;

// A spot of PANEL1 that no box covers, in the panel's own pixels.
constexpr QPoint kPanelGap{70, 60};

void set(FormSession& s, const char* control, const char* property, const QVariant& value) {
  ASSERT_TRUE(s.object(control)->setProperty(property, value)) << control << " " << property;
  s.process();
}

// --- The pointer

struct Heard {
  int clicks, double_clicks, enters, leaves, mouse_downs;
  const char* order;
};

struct GestureCase {
  const char* name;
  std::function<void(FormSession&)> act;
  Heard heard;
};

void PrintTo(const GestureCase& c, std::ostream* os) {
  *os << c.name;
}

class BoxGestureTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(BoxGestureTest, TheProgramHearsWhatAWidgetWouldTellIt) {
  const GestureCase& c = GetParam();
  ErrorLog errors;
  run("", [&](FormSession& s) {
    // The pointer starts on the form's background, away from every control.
    QTest::mouseMove(s.window()->windowHandle(), QPoint(2, 190));
    s.process();
    c.act(s);
    s.process();
    EXPECT_EQ(log().clicks, c.heard.clicks);
    EXPECT_EQ(log().dbl_clicks, c.heard.double_clicks);
    EXPECT_EQ(log().enters, c.heard.enters);
    EXPECT_EQ(log().leaves, c.heard.leaves);
    EXPECT_EQ(log().mouse_downs, c.heard.mouse_downs);
    EXPECT_STREQ(log().click_order, c.heard.order);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, BoxGestureTest,
    ::testing::Values(
        GestureCase{"click", [](FormSession& s) { s.click("Box-G(2)"); }, {1, 0, 1, 0, 0, "C"}},
        GestureCase{
            "click_on_the_window", [](FormSession& s) { s.click("Box-Uno"); }, {1, 0, 0, 0, 0, ""}},
        GestureCase{"double_click",
                    [](FormSession& s) { s.double_click("Box-G(3)"); },
                    {1, 1, 1, 0, 0, "CD"}},
        GestureCase{"right_click",
                    [](FormSession& s) {
                      s.click_at("Box-G(1)", {15, 12}, Qt::RightButton);
                    },
                    {0, 0, 1, 0, 0, ""}},
        GestureCase{"pressed_on_one_released_on_another",
                    [](FormSession& s) {
                      s.mouse_down("Box-G(1)", {15, 12});
                      s.mouse_move("Box-G(3)", {15, 12});
                      s.mouse_up("Box-G(3)", {15, 12});
                    },
                    {0, 0, 2, 1, 0, ""}},
        GestureCase{"pressed_outside_and_back_in",
                    [](FormSession& s) {
                      s.mouse_down("Box-G(2)", {15, 12});
                      s.mouse_move("PANEL1", kPanelGap);
                      s.mouse_move("Box-G(2)", {10, 10});
                      s.mouse_up("Box-G(2)", {10, 10});
                    },
                    {1, 0, 1, 0, 0, "C"}},
        GestureCase{"dragged_from_the_panel_onto_a_box",
                    [](FormSession& s) {
                      s.mouse_down("PANEL1", kPanelGap);
                      s.mouse_move("Box-G(2)", {15, 12});
                      s.mouse_up("Box-G(2)", {15, 12});
                    },
                    {0, 0, 1, 0, 1, ""}},
        GestureCase{"a_hidden_box_is_not_there",
                    [](FormSession& s) {
                      set(s, "Box-G(2)", "Visible", false);
                      s.click("Box-G(2)");
                    },
                    {0, 0, 0, 0, 1, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Stacking

// PANEL2 is built before Box-Uno and CAMPO1 after it: moved over the box, the
// panel lies under it and the text box over it, for the eye and the pointer.
TEST(BoxStacking, ABoxLiesOverTheWidgetsBuiltBeforeItAndUnderThoseAfter) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    const QRect box = s.place("Box-Uno");
    set(s, "PANEL2", "Left", 40);
    set(s, "PANEL2", "Top", 20);
    set(s, "PANEL2", "BackColor", 0x00FF00u);
    const QPoint over_panel(60, 30);  // Box-Uno and PANEL2 both hold it
    ASSERT_TRUE(box.contains(over_panel));
    ASSERT_TRUE(s.place("PANEL2").contains(over_panel));
    const QImage picture = s.window()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(over_panel), platform::detail::to_qcolor(0xB06D00))
        << "the box, not the panel, shows there";
    EXPECT_EQ(picture.pixelColor(s.place("PANEL2").bottomRight() - QPoint(2, 2)),
              platform::detail::to_qcolor(0x00FF00))
        << "the panel shows where the box is not";
    QTest::mouseClick(s.window()->windowHandle(), Qt::LeftButton, {}, over_panel);
    EXPECT_EQ(log().clicks, 1) << "the box above takes the click";

    set(s, "CAMPO1", "Left", 12);
    set(s, "CAMPO1", "Top", 12);
    const QPoint over_field = s.place("CAMPO1").center();
    ASSERT_TRUE(box.contains(over_field));
    QTest::mouseClick(s.window()->windowHandle(), Qt::LeftButton, {}, over_field);
    EXPECT_EQ(log().clicks, 1) << "the text box above takes the click";
    EXPECT_EQ(QApplication::focusWidget(), s.widget("CAMPO1"));
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// --- The keyboard focus

// The name of the control with the keyboard focus: a box that holds it in its
// canvas, else the focused widget.
std::string focused(FormSession& s) {
  for (const char* box : {"Box-Uno", "Box-G(1)", "Box-G(2)", "Box-G(3)"}) {
    if (s.accessible(box)->state().focused) return box;
  }
  const QWidget* w = QApplication::focusWidget();
  return w != nullptr ? w->objectName().toStdString() : "";
}

// The stops that Tab visits from CAMPO2, once round, with Tab or Shift+Tab.
std::vector<std::string> tab_round(FormSession& s, bool back) {
  s.widget("CAMPO2")->setFocus();
  std::vector<std::string> seen{focused(s)};
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    const std::string now = focused(s);
    if (now == seen.front()) break;
    seen.push_back(now);
  }
  return seen;
}

TEST(BoxFocus, TabStopsAreVisitedInTheFormsOrderAmongTheWidgets) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    const std::vector<std::string> widgets_only = tab_round(s, false);
    ASSERT_GE(widgets_only.size(), 3u);
    EXPECT_EQ(widgets_only[1], "CAMPO1") << "Qt's own chain, with no box a stop";

    EXPECT_FALSE(s.accessible("Box-G(2)")->state().focusable);
    set(s, "Box-Uno", "TabStop", true);
    set(s, "Box-G(2)", "TabStop", true);
    EXPECT_TRUE(s.accessible("Box-G(2)")->state().focusable);
    // Box-Uno and the group come after CAMPO2 and before INFO1 in the layout;
    // the window, a stop of Qt's chain, is none where controls are: a Tab onto
    // it would move to nothing a user or a screen reader could tell.
    std::vector<std::string> expected = widgets_only;
    std::erase(expected, "T-PRUEBA");
    ASSERT_EQ(expected.size() + 1, widgets_only.size()) << "Qt's chain holds the window";
    expected.insert(expected.begin() + 1, {"Box-Uno", "Box-G(2)"});
    EXPECT_EQ(tab_round(s, false), expected);
    std::vector<std::string> backwards(expected.rbegin(), expected.rend() - 1);
    backwards.insert(backwards.begin(), expected.front());
    EXPECT_EQ(tab_round(s, true), backwards);

    // A hidden or disabled box is no stop.
    set(s, "Box-Uno", "Visible", false);
    set(s, "Box-G(2)", "Enabled", false);
    EXPECT_EQ(tab_round(s, false), widgets_only);
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

TEST(BoxFocus, SpaceAndReturnClickTheFocusedBoxAndOtherKeysDoNot) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    set(s, "Box-G(2)", "TabStop", true);
    static_cast<platform::detail::BoxCell*>(s.object("Box-G(2)"))->view().take_focus();
    ASSERT_EQ(focused(s), "Box-G(2)");
    struct Press {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int clicks;  // after it
    };
    const Press presses[] = {{Qt::Key_Space, Qt::NoModifier, 1},
                             {Qt::Key_Return, Qt::NoModifier, 2},
                             {Qt::Key_Enter, Qt::KeypadModifier, 3},
                             {Qt::Key_A, Qt::NoModifier, 3},
                             {Qt::Key_Space, Qt::ControlModifier, 3}};
    for (const Press& p : presses) {
      QTest::keyClick(s.window()->windowHandle(), p.key, p.modifiers);
      EXPECT_EQ(log().clicks, p.clicks) << QKeySequence(p.key).toString().toStdString();
    }
    EXPECT_STREQ(log().click_order, "CCC");
    EXPECT_GT(log().key_presses, 0) << "the form hears the keys too";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// A Box drawn with the focus: the ring in the selection colour only when the
// form asks for a mark, and the screen reader told where the focus went.
TEST(BoxFocus, TheMarkShowsOnlyWhenTheFormAsksAndTheScreenReaderIsTold) {
  ErrorLog errors;
  form_test::ListeningReader reader;
  run("", [&](FormSession& s) {
    const QRect box = s.place("Box-G(2)");
    const auto marked = [&] {
      s.process();
      const QImage picture = s.window()->grab().toImage();
      int n = 0;
      for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
          n += picture.pixelColor(x, y) == platform::detail::to_qcolor(0xB06D00) ? 1 : 0;
        }
      }
      return n;
    };
    const QImage unfocused = s.window()->grab().toImage();
    set(s, "Box-G(2)", "TabStop", true);
    s.widget("CAMPO2")->setFocus();
    reader.clear();
    QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(focused(s), "Box-G(2)");
    s.process();  // told after Qt has told of the canvas
    EXPECT_TRUE(reader.told("Box-G(2)", QAccessible::Focus));
    EXPECT_EQ(marked(), 0);
    s.widget("CAMPO2")->setFocus();
    s.process();
    EXPECT_EQ(s.window()->grab().toImage(), unfocused) << "the focus alone changes no pixel";

    set(s, "T-PRUEBA", "FocusMark", true);
    QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab);
    EXPECT_GT(marked(), 2 * box.width()) << "a ring round the box";
    QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(marked(), 0) << "gone with the focus";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

}  // namespace
