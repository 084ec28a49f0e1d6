// A panel that holds only boxes draws them itself. Whatever the pointer does,
// the program must hear the same events and the window must show the same
// pixels as when each box has a widget of its own: each case runs both ways
// in one process and compares the two.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>

#include "support/form_driver.h"
#include "test_hooks.h"
#include "tests/platform/prueba_session.h"

namespace {

using form_test::FormSession;
using prueba::end_with_esc;
using prueba::log;
using prueba::run;

struct Outcome {
  std::string events;
  QImage picture;
  bool drawn_by_panel = false;
};

std::string events_of(const PruebaLog& l) {
  return "clicks " + std::to_string(l.clicks) + ", double " + std::to_string(l.dbl_clicks) +
         ", last " + std::to_string(l.last_click_index) + ", order " + l.click_order + ", enters " +
         std::to_string(l.enters) + ", leaves " + std::to_string(l.leaves) + ", last hover " +
         std::to_string(l.last_hover_index) + ", downs " + std::to_string(l.mouse_downs) +
         ", ups " + std::to_string(l.mouse_ups) + ", at " + std::to_string(l.last_x) + "," +
         std::to_string(l.last_y) + " button " + std::to_string(l.last_button);
}

struct Case {
  const char* name;
  std::function<void(FormSession&)> act;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// A spot of PANEL1 that no box covers, in the panel's own pixels.
constexpr QPoint kPanelGap{70, 60};

void set(FormSession& s, const char* control, const char* property, bool value) {
  s.object(control)->setProperty(property, value);
  s.process();
}

const Case kCases[] = {
    {"click", [](FormSession& s) { s.click("Box-G(2)"); }},
    {"double_click", [](FormSession& s) { s.double_click("Box-G(3)"); }},
    {"right_click",
     [](FormSession& s) {
       s.click_at("Box-G(1)", {15, 12}, Qt::RightButton);
     }},
    {"pressed_on_one_released_on_another",
     [](FormSession& s) {
       s.mouse_down("Box-G(1)", {15, 12});
       s.mouse_move("Box-G(3)", {15, 12});
       s.mouse_up("Box-G(3)", {15, 12});
     }},
    {"pressed_outside_and_back_in",
     [](FormSession& s) {
       s.mouse_down("Box-G(2)", {15, 12});
       s.mouse_move("PANEL1", kPanelGap);
       s.mouse_move("Box-G(2)", {10, 10});
       s.mouse_up("Box-G(2)", {10, 10});
     }},
    {"dragged_from_the_panel_onto_a_box",
     [](FormSession& s) {
       s.mouse_down("PANEL1", kPanelGap);
       s.mouse_move("Box-G(2)", {15, 12});
       s.mouse_up("Box-G(2)", {15, 12});
       s.process();
     }},
    {"hover_across_and_out",
     [](FormSession& s) {
       s.enter("Box-G(1)");
       s.enter("Box-G(2)");
       s.mouse_move("PANEL1", kPanelGap);
       s.leave("PANEL1");
     }},
    {"a_disabled_box_lets_the_press_through",
     [](FormSession& s) {
       set(s, "Box-G(2)", "Enabled", false);
       s.click("Box-G(2)");
     }},
    {"a_hidden_box_is_not_there",
     [](FormSession& s) {
       set(s, "Box-G(2)", "Visible", false);
       s.click("Box-G(2)");
       s.enter("Box-G(2)");
     }},
    {"the_panel_hides_under_the_pointer",
     [](FormSession& s) {
       s.enter("Box-G(3)");
       set(s, "PANEL1", "Visible", false);
       set(s, "PANEL1", "Visible", true);
     }},
};

class DrawnBoxesTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    platform::detail::set_boxes_drawn_by_panels(true);
    platform::detail::forget_cached_layouts();
  }

  static Outcome run_case(const Case& c, bool drawn_by_panel) {
    platform::detail::set_boxes_drawn_by_panels(drawn_by_panel);
    platform::detail::forget_cached_layouts();
    Outcome out;
    run("", [&](FormSession& s) {
      // The pointer starts on the form's background, away from every control.
      QTest::mouseMove(s.window()->windowHandle(), QPoint(2, 190));
      s.process();
      out.drawn_by_panel = !s.object("Box-G(1)")->isWidgetType();
      c.act(s);
      s.process();
      out.events = events_of(log());
      out.picture = s.window()->grab().toImage();
      end_with_esc(s);
    });
    return out;
  }
};

TEST_P(DrawnBoxesTest, TheProgramHearsAndTheUserSeesTheSame) {
  const Outcome drawn = run_case(GetParam(), true);
  const Outcome widgets = run_case(GetParam(), false);
  ASSERT_TRUE(drawn.drawn_by_panel);
  ASSERT_FALSE(widgets.drawn_by_panel);
  EXPECT_EQ(drawn.events, widgets.events);
  EXPECT_FALSE(drawn.picture.isNull());
  EXPECT_TRUE(drawn.picture == widgets.picture) << "the windows differ";
}

// Hidden under the pointer, a box the panel draws is left, as a widget is on a
// desktop (Qt asks the window system where the pointer is; offscreen it cannot
// tell, and a widget hears nothing); shown again, it waits for the pointer's
// next move to be entered.
TEST(DrawnBoxes, ABoxHiddenUnderThePointerIsLeft) {
  run("", [](FormSession& s) {
    ASSERT_FALSE(s.object("Box-G(1)")->isWidgetType());
    s.enter("Box-G(1)");
    EXPECT_EQ(log().enters, 1);
    set(s, "Box-G(1)", "Visible", false);
    EXPECT_EQ(log().leaves, 1);
    EXPECT_FALSE(s.flag("Box-G(1)", "backshadow"));
    set(s, "Box-G(1)", "Visible", true);
    EXPECT_EQ(log().enters, 1);
    s.mouse_move("Box-G(1)", {3, 3});
    EXPECT_EQ(log().enters, 2);
    end_with_esc(s);
  });
}

INSTANTIATE_TEST_SUITE_P(Gestures, DrawnBoxesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
