// The calendar's day grid and its month and year panels are drawn by their
// panels. The dialog must look exactly as it does with a widget per box, at
// its designed size and scaled down, with each panel open and the pointer on
// a day: each case is drawn both ways in one process and the pictures compared.

#include <QImage>
#include <QWidget>
#include <functional>

#include "calendar_session.h"
#include "test_hooks.h"

namespace calendar_test {
namespace {

struct PictureCase {
  const char* name;
  std::int32_t width, height;  // 0: the designed size
  std::function<void(FormSession&)> act;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawnGridTest : public CalendarTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  void TearDown() override {
    platform::detail::set_boxes_drawn_by_panels(true);
    platform::detail::forget_cached_layouts();
    CalendarTest::TearDown();
  }

  QImage picture(bool drawn_by_panel) {
    platform::detail::set_boxes_drawn_by_panels(drawn_by_panel);
    platform::detail::forget_cached_layouts();
    const PictureCase& c = GetParam();
    caller.set_switches("1111");
    caller.set_place(0, 0, c.width, c.height);
    QImage out;
    run("05042023", [&](FormSession& s) {
      EXPECT_EQ(s.object("Box-F2(3)")->isWidgetType(), !drawn_by_panel);
      if (c.act) c.act(s);
      s.process();
      out = s.window()->grab().toImage();
      press_esc(s);
    });
    return out;
  }
};

TEST_P(DrawnGridTest, LooksAsWithAWidgetPerBox) {
  const QImage drawn = picture(true);
  const QImage widgets = picture(false);
  ASSERT_FALSE(drawn.isNull());
  EXPECT_EQ(drawn.size(), widgets.size());
  EXPECT_TRUE(drawn == widgets) << "the pictures differ";
}

const PictureCase kPictures[] = {
    {"designed", 0, 0, nullptr},
    {"scaled_300x300", 300, 300, nullptr},
    {"month_panel", 0, 0, [](FormSession& s) { s.click("Box-Info"); }},
    {"year_panel", 0, 0,
     [](FormSession& s) {
       s.click("Box-Info");
       s.click("Box-Info");
     }},
    {"year_panel_scaled", 300, 300,
     [](FormSession& s) {
       s.click("Box-Info");
       s.click("Box-Info");
     }},
    {"pointer_on_a_day", 0, 0,
     [](FormSession& s) {
       s.leave("Box-F3(4)");
       s.enter("Box-F3(4)");
     }},
    {"a_day_picked_and_the_next_month", 0, 0,
     [](FormSession& s) {
       s.click("Box-F4(2)");
       s.click("Box-PageRight");
     }},
};

INSTANTIATE_TEST_SUITE_P(States, DrawnGridTest, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace calendar_test
