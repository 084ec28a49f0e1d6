// A box drawn a second time is kept as its pixels and copied from then on: the
// months the dialog shows a third time look exactly as they looked the first
// time, when every box was drawn.

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <vector>

#include "box/face_images.h"
#include "calendar_session.h"
#include "tests/platform/form_state.h"

namespace calendar_test {
namespace {

class CopiedBoxesTest : public CalendarTest {};

// What the window shows: its surface on the screen, and the window drawn into
// a picture of its own (as form_shot takes it).
struct Pictures {
  QImage surface, drawn;
};

Pictures pictures_of(FormSession& s) {
  QWidget* w = s.window();
  return {w->screen()->grabWindow(w->winId()).toImage(), w->grab().toImage()};
}

// Fourteen months forward and back again, so that every month of the walk is
// shown three times, the marked day and a year's end among them.
constexpr int kMonths = 14;

std::vector<Pictures> walk(FormSession& s) {
  std::vector<Pictures> shown;
  for (int i = 0; i < kMonths; ++i) {
    s.click("Box-PageRight");
    shown.push_back(pictures_of(s));
  }
  for (int i = 0; i < kMonths; ++i) s.click("Box-PageLeft");
  return shown;
}

TEST_F(CopiedBoxesTest, MonthsShownAgainLookAsWhenTheyWereDrawn) {
  platform::detail::forget_kept_faces();
  run("05042023", [&](FormSession& s) {
    const std::vector<Pictures> drawn = walk(s);
    (void)walk(s);  // drawn again, and kept
    EXPECT_GT(platform::detail::kept_faces(), 40);
    const std::vector<Pictures> copied = walk(s);
    ASSERT_EQ(copied.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      SCOPED_TRACE(i);
      ASSERT_FALSE(drawn[i].surface.isNull());
      EXPECT_EQ(copied[i].surface, drawn[i].surface);
      EXPECT_EQ(copied[i].drawn, drawn[i].drawn);
    }
    press_esc(s);
  });
}

// A kept dialog opened again shows boxes that have not changed since its last
// open: they are drawn at the first two opens and copied from the third on,
// and the third open looks as the first did.
TEST_F(CopiedBoxesTest, BoxesOfAKeptDialogAreCopiedFromItsThirdOpen) {
  { const form_test::FormReuse built_anew(false); }  // a dialog whose boxes copy nothing yet
  platform::detail::forget_kept_faces();
  std::vector<Pictures> opens;
  for (int i = 0; i < 3; ++i) {
    run("05042023", [&](FormSession& s) {
      opens.push_back(pictures_of(s));
      press_esc(s);
    });
  }
  ASSERT_EQ(opens.size(), 3u);
  EXPECT_GT(platform::detail::kept_faces(), 40);
  ASSERT_FALSE(opens[0].surface.isNull());
  EXPECT_EQ(opens[2].surface, opens[0].surface);
  EXPECT_EQ(opens[2].drawn, opens[0].drawn);
}

// What the window shows after each step is what it shows painted anew: every
// box a step changed was repainted, however its changes reached Qt.
TEST_F(CopiedBoxesTest, EveryStepShowsWhatAWholeRepaintShows) {
  run("05042023", [&](FormSession& s) {
    QWidget* w = s.window();
    for (int i = 0; i < kMonths; ++i) {
      SCOPED_TRACE(i);
      s.click(i % 3 == 2 ? "Box-PageLeft" : "Box-PageRight");
      const QImage stepped = w->screen()->grabWindow(w->winId()).toImage();
      ASSERT_FALSE(stepped.isNull());
      w->repaint();
      EXPECT_EQ(stepped, w->screen()->grabWindow(w->winId()).toImage());
    }
    press_esc(s);
  });
}

}  // namespace
}  // namespace calendar_test
