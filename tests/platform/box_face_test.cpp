// The Box on its own: what it draws (probed on rendered images) and what it
// stores.

#include "support/face_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/src/base/colour.h"
#include "platform/src/controls/box_cell.h"
#include "platform/src/controls/panel_control.h"

namespace platform::detail {
namespace {

using form_test::FaceWidget;

// The runtime's tests may already have made the application object.
void ensure_application() {
  // Qt allows one QApplication per process, so a second one must not be built when another test
  // has made it first.
  if (QApplication::instance() != nullptr) {
    return;
  }
  // QApplication holds references to argc and argv for as long as it lives, so all three are
  // static and not locals that die on return.
  static int argc = 1;
  static char name[] = "box_control_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives until exit
  (void)app;
}

// The red byte is the lowest, the reverse of Qt's 0xRRGGBB, so pure red is 0x0000FF here;
// to_qcolor turns such a value into a QColor before any comparison.
constexpr std::uint32_t kRed = 0x0000FF;  // 0x00BBGGRR
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Compares channel by channel, bounds included, and ignores alpha. At tolerance 20, (255, 128,
// 128) matches (255, 110, 128), 18 apart, but not (255, 107, 128). The tests use 2 for flat fills,
// 20 along a gradient and 60 for smoothed edges and glyphs.
bool near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QColor pixel(const QImage& image, int x, int y) {
  return image.pixelColor(x, y);
}

// Pixels within `tolerance` of the colour, inside `area` (the whole image if empty).
int count_near(const QImage& image, std::uint32_t colour, QRect area = {}, int tolerance = 60) {
  // An empty rectangle widens the search to the whole image. A caller passing a computed rectangle
  // must first check that it is not empty, or a missing icon would be counted as ink anywhere.
  if (area.isEmpty()) {
    area = image.rect();
  }
  // Clipping keeps pixelColor within the image. An area wholly outside becomes empty, the loops do
  // not run and the count is 0.
  area = area.intersected(image.rect());
  const QColor want = to_qcolor(colour);
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // The bool adds 1 for a match and 0 otherwise.
      n += near(image.pixelColor(x, y), want, tolerance);
    }
  }
  return n;
}

// Bounding box of the pixels near a colour.
QRect extent_of(const QImage& image, std::uint32_t colour) {
  const QColor want = to_qcolor(colour);
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Tolerance 60 keeps the well covered pixels of smoothed ink and drops the faint fringe. Red
      // at 80% over white is (255, 51, 51) and counts; at 70% it is about (255, 77, 77) and does
      // not.
      if (near(image.pixelColor(x, y), want, 60)) {
        // Uniting with the null rectangle gives the other one, so the first match starts the box.
        // With no match at all the result stays null, which the callers detect with isEmpty().
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

// Fixture of the drawing tests. make() hands out boxes that the fixture owns until the test ends,
// and render() turns one into an image to probe, without a window on screen.
class BoxTest : public ::testing::Test {
 protected:
  // Runs before the first test of the suite, since a QWidget cannot be built without an
  // application object.
  static void SetUpTestSuite() { ensure_application(); }

  // A box of the given size on a white plain face, nothing else.
  FaceWidget& make(int w = 60, int h = 30) {
    // The vector holds pointers, so when it grows the boxes stay where they are and references
    // from earlier make() calls remain valid. Tests that use two boxes at once rely on this.
    boxes_.push_back(std::make_unique<FaceWidget>());
    FaceWidget& box = *boxes_.back();
    box.resize(w, h);
    return box;
  }
  static QImage render(FaceWidget& box) {
    // One fixed pixel format without alpha, so that whole images can be compared with == and != as
    // well as probed by pixel.
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  std::vector<std::unique_ptr<FaceWidget>> boxes_;
};

TEST_F(BoxTest, DefaultsAreThoseOfAPlainWhiteBox) {
  FaceWidget& box = make();
  EXPECT_EQ(box.caption(), QString());
  EXPECT_EQ(box.font_text(), QStringLiteral("Segoe UI, 9"));
  EXPECT_EQ(box.frontcolor(), 0xFFFFFFu);
  EXPECT_EQ(box.backcolor(), 0xFFFFFFu);
  EXPECT_EQ(box.forecolor(), 0x000000u);
  EXPECT_FALSE(box.border());
  EXPECT_EQ(box.borderwidth(), 1);
  EXPECT_FALSE(box.backshadow());
  EXPECT_EQ(box.iconcharcode(), 0);
  // 1 is the middle on both axes; 0 stands for left or top and 2 for right or bottom, as
  // CaptionFollowsItsAlignment measures.
  EXPECT_EQ(box.captionalignmenth(), 1);
  EXPECT_EQ(box.captionalignmentv(), 1);
  EXPECT_EQ(box.gradientcolor1(), BoxFace::kNoColour);
  EXPECT_EQ(box.gradientcolor2(), BoxFace::kNoColour);
  EXPECT_EQ(box.bordercornerlefttop(), 0);
  // With character code 0 there is no glyph, so the icon takes no room.
  EXPECT_TRUE(box.icon_rect().isEmpty());
}

// Every layout key of a Box is a writable Qt property of that exact name, and
// reads back exactly what was written.
TEST_F(BoxTest, EveryKeyReadsBackWhatWasWritten) {
  struct Case {
    const char* key;
    QVariant value;
  };
  // Values such as borderwidth 3 and border true differ from the defaults checked above, so a
  // setter that stores nothing is caught. The colours with the top bit set, such as 0x8000000F,
  // must come back as written and not as the palette colour they paint.
  const Case cases[] = {
      {"caption", QStringLiteral("Abril de 2023")},
      {"font", QStringLiteral("Tahoma, 8.25, bold")},
      {"iconfont", QStringLiteral("Segoe MDL2 Assets, 14.25")},
      {"picturearr", QStringLiteral("0,1,2")},
      {"frontcolor", QVariant::fromValue(0x8000000Fu)},
      {"backcolor", QVariant::fromValue(0xB06D00u)},
      {"forecolor", QVariant::fromValue(0x80000012u)},
      {"bordercolor", QVariant::fromValue(0xC0C0C0u)},
      {"iconforecolor", QVariant::fromValue(0x123456u)},
      {"captionbordercolor", QVariant::fromValue(0x654321u)},
      {"gradientcolor1", QVariant::fromValue(0xFFFFFFu)},
      {"gradientcolor2", QVariant::fromValue(0x0000FFu)},
      {"borderwidth", 3},
      {"bordercornerlefttop", 5},
      {"bordercornerrighttop", 6},
      {"bordercornerbottomright", 7},
      {"bordercornerbottomleft", 8},
      {"iconcharcode", 0xE163},
      {"iconalignmenth", 2},
      {"iconalignmentv", 0},
      {"iconpaddingx", 10},
      {"captionalignmenth", 0},
      {"captionalignmentv", 2},
      {"shadowcoloropacity", 40},
      {"mousepointer", 99},
      {"calloutalign", 1},
      {"calloutwidth", 12},
      {"calloutlen", 9},
      {"border", true},
      {"backshadow", true},
  };
  // A form's box, on a panel that draws it.
  PanelControl panel(nullptr);
  panel.resize(60, 30);
  auto* box = new BoxCell(&panel);
  box->set_layout_width(60);
  box->set_layout_height(30);
  box->end_build();
  const QMetaObject& meta = BoxCell::staticMetaObject;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const int index = meta.indexOfProperty(c.key);
    // indexOfProperty gives -1 for an unknown name and also finds inherited properties.
    // propertyOffset is the index of the first property that BoxCell declares itself, so this one
    // comparison rejects both.
    ASSERT_GE(index, meta.propertyOffset()) << "not a property of the box itself";
    EXPECT_TRUE(meta.property(index).isWritable());
    // For a name that is not declared, setProperty stores a dynamic property and returns false.
    // Without this check the read below would return that dynamic value and seem to succeed.
    ASSERT_TRUE(box->setProperty(c.key, c.value));
    EXPECT_EQ(box->property(c.key), c.value);
  }
  // The odd mixture above still paints.
  EXPECT_FALSE(panel.grab().toImage().isNull());
}

TEST_F(BoxTest, RejectedFontTextKeepsThePreviousFont) {
  FaceWidget& box = make();
  // The caption gives caption_rect something to measure. Comparing the rectangle as well as the
  // text shows that the font used for layout survived, not just its stored name.
  box.set_caption(QStringLiteral("28"));
  box.set_font_text(QStringLiteral("Tahoma, 12"));
  const QRectF before = box.caption_rect();
  // In turn: no text, empty parts, a size that is no number, a negative size, and an unknown word
  // after a valid size. The last shows that a partly valid text is refused as a whole.
  for (const char* bad : {"", ",", "Tahoma, huge", "Tahoma, -4", "Tahoma, 9, wobbly"}) {
    SCOPED_TRACE(bad);
    box.set_font_text(QString::fromUtf8(bad));
    EXPECT_EQ(box.font_text(), QStringLiteral("Tahoma, 12"));
    EXPECT_EQ(box.caption_rect(), before);
  }
  // The icon font follows the same rule through its own setter.
  box.set_iconfont(QStringLiteral("Segoe MDL2 Assets, 9, bold"));
  box.set_iconfont(QStringLiteral("no size, x"));
  EXPECT_EQ(box.iconfont(), QStringLiteral("Segoe MDL2 Assets, 9, bold"));
}

TEST_F(BoxTest, FaceAndCaptionColours) {
  FaceWidget& box = make();
  box.set_frontcolor(kGreen);
  box.set_forecolor(kRed);
  QImage image = render(box);
  EXPECT_TRUE(near(pixel(image, 30, 15), to_qcolor(kGreen), 2));
  // Counts over the whole image, as no area is passed: the caption colour alone must leave no
  // trace.
  EXPECT_EQ(count_near(image, kRed), 0) << "no caption, no caption pixels";

  box.set_caption(QStringLiteral("88"));
  image = render(box);
  // toAlignedRect rounds outwards, so ink on a fractional edge still falls inside the rectangle.
  const QRect text = box.caption_rect().toAlignedRect();
  // A low bound and not an exact count, because the shape of the digits depends on the fonts of
  // the machine.
  EXPECT_GT(count_near(image, kRed, text), 10);
  EXPECT_TRUE(text.contains(extent_of(image, kRed))) << "caption outside its own rectangle";
  EXPECT_TRUE(near(pixel(image, 2, 2), to_qcolor(kGreen), 2));
}

TEST_F(BoxTest, SystemColourPaintsThePalettesButtonFace) {
  FaceWidget& box = make();
  // 0x8000000F names an entry of the system palette instead of a colour. The getter keeps the
  // number, and painting looks up the palette's Button colour.
  box.set_frontcolor(0x8000000F);
  EXPECT_EQ(box.frontcolor(), 0x8000000Fu);
  EXPECT_TRUE(near(pixel(render(box), 30, 15), QApplication::palette().color(QPalette::Button), 2));

  // The cached face follows a new palette.
  const QPalette saved = QApplication::palette();
  QPalette changed = saved;
  changed.setColor(QPalette::Button, QColor(10, 200, 30));
  QApplication::setPalette(changed);
  // Delivers whatever the palette change has queued before the box is drawn again.
  QApplication::processEvents();
  // The pixel is taken while the changed palette is in force and judged only after the old one is
  // back, so the other tests in the process see the original palette.
  const QColor seen = pixel(render(box), 30, 15);
  QApplication::setPalette(saved);
  QApplication::processEvents();
  EXPECT_TRUE(near(seen, QColor(10, 200, 30), 2));
}

TEST_F(BoxTest, CaptionFollowsItsAlignment) {
  struct Case {
    int h, v;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {0, 2}, {2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "h " << c.h << " v " << c.v);
    FaceWidget& box = make(120, 60);
    box.set_caption(QStringLiteral("Hoy"));
    box.set_forecolor(kRed);
    box.set_captionalignmenth(c.h);
    box.set_captionalignmentv(c.v);
    const QRect ink = extent_of(render(box), kRed);
    // Needed before the divisions below: the centre of a null rectangle divides to 0 on both axes
    // and would pass for left and top.
    ASSERT_FALSE(ink.isEmpty());
    // Cuts the 120 by 60 box into thirds of 40 by 20. Integer division of the ink's centre then
    // gives the alignment value itself: a centre at (60, 50) yields h 1 and v 2.
    const int third_w = 120 / 3, third_h = 60 / 3;
    EXPECT_EQ(ink.center().x() / third_w, c.h);
    EXPECT_EQ(ink.center().y() / third_h, c.v);
  }
}

TEST_F(BoxTest, BorderOnlyWhenSwitchedOn) {
  FaceWidget& box = make();
  box.set_bordercolor(kBlue);
  QImage image = render(box);
  EXPECT_EQ(count_near(image, kBlue), 0);

  box.set_border(true);
  image = render(box);
  // The middle of each side of the 60 by 30 box, whose last column is 59 and last row 29.
  for (QPoint edge : {QPoint(0, 15), QPoint(59, 15), QPoint(30, 0), QPoint(30, 29)}) {
    EXPECT_TRUE(near(pixel(image, edge.x(), edge.y()), to_qcolor(kBlue), 2))
        << edge.x() << "," << edge.y();
  }
  EXPECT_TRUE(near(pixel(image, 1, 15), to_qcolor(kWhite), 2)) << "border of width 1";

  // The border grows inwards: width 3 takes columns 0 to 2, and column 3 is face again.
  box.set_borderwidth(3);
  image = render(box);
  EXPECT_TRUE(near(pixel(image, 2, 15), to_qcolor(kBlue), 2));
  EXPECT_TRUE(near(pixel(image, 3, 15), to_qcolor(kWhite), 2));
}

// Each radius rounds its own corner only; outside the arc is the back colour.
TEST_F(BoxTest, EachCornerHasItsOwnRadius) {
  // A radius key with the pixel at the corner it must round.
  struct Case {
    const char* key;
    QPoint corner;
  };
  const Case cases[] = {{"bordercornerlefttop", {0, 0}},
                        {"bordercornerrighttop", {59, 0}},
                        {"bordercornerbottomright", {59, 29}},
                        {"bordercornerbottomleft", {0, 29}}};
  for (const Case& rounded : cases) {
    SCOPED_TRACE(rounded.key);
    FaceWidget& box = make();
    box.set_backcolor(kBlue);
    box.set_frontcolor(kGreen);
    // With radius 8 the arc's centre is (8, 8), about 10.6 from the middle of pixel (0, 0), so
    // that pixel lies wholly outside the arc and shows the back colour.
    box.set(rounded.key, 8);
    const QImage image = render(box);
    // Looks at all four corners for every rounded one, so a radius applied to the wrong corner
    // fails twice: where it is missing and where it appears.
    for (const Case& other : cases) {
      const QColor want = to_qcolor(other.corner == rounded.corner ? kBlue : kGreen);
      EXPECT_TRUE(near(pixel(image, other.corner.x(), other.corner.y()), want, 2)) << other.key;
    }
    // Halfway down the left side, clear of both arcs, which reach no further than 8 pixels from
    // the top and the bottom.
    EXPECT_TRUE(near(pixel(image, 0, 15), to_qcolor(kGreen), 2)) << "straight edge is face";
  }
}

TEST_F(BoxTest, RoundedBorderLeavesTheCornerInBackColour) {
  FaceWidget& box = make();
  box.set_backcolor(kBlue);
  box.set_border(true);
  box.set_bordercolor(kRed);
  for (const char* key : {"bordercornerlefttop", "bordercornerrighttop", "bordercornerbottomright",
                          "bordercornerbottomleft"}) {
    // Radius 5 leaves pixel (0, 0) outside the border's arc too, so the back colour must show
    // there and not the border's red.
    box.set(key, 5);
  }
  const QImage image = render(box);
  EXPECT_TRUE(near(pixel(image, 0, 0), to_qcolor(kBlue), 2));
  EXPECT_TRUE(near(pixel(image, 59, 29), to_qcolor(kBlue), 2));
  EXPECT_TRUE(near(pixel(image, 0, 15), to_qcolor(kRed), 2));
  EXPECT_TRUE(near(pixel(image, 30, 15), to_qcolor(kWhite), 2));
}

// Radii larger than half the box end in a pill, not in crossed arcs.
TEST_F(BoxTest, OversizedRadiiMakeAPill) {
  FaceWidget& box = make(60, 30);
  box.set_backcolor(kBlue);
  box.set_frontcolor(kGreen);
  for (const char* key : {"bordercornerlefttop", "bordercornerrighttop", "bordercornerbottomright",
                          "bordercornerbottomleft"}) {
    // The box is 30 high, so two radii of 100 cannot fit on one side. Brought down to 15 they make
    // half circles at both ends, with (2, 2) and (57, 27) outside them and (30, 0) on the straight
    // top edge.
    box.set(key, 100);
  }
  const QImage image = render(box);
  EXPECT_TRUE(near(pixel(image, 30, 15), to_qcolor(kGreen), 2));
  EXPECT_TRUE(near(pixel(image, 30, 0), to_qcolor(kGreen), 2));
  // The outermost pixel of the half circle is only partly covered by the face, hence the wide
  // tolerance.
  EXPECT_TRUE(near(pixel(image, 0, 15), to_qcolor(kGreen), 60));
  EXPECT_TRUE(near(pixel(image, 2, 2), to_qcolor(kBlue), 2));
  EXPECT_TRUE(near(pixel(image, 57, 27), to_qcolor(kBlue), 2));
}

TEST_F(BoxTest, GradientIsAnAccentAlongTheFootOfTheFace) {
  FaceWidget& box = make(60, 40);
  box.set_frontcolor(kGreen);
  // Only the first colour is set; the second stays kNoColour, and then no accent is drawn.
  box.set_gradientcolor1(kWhite);
  QImage image = render(box);
  EXPECT_TRUE(near(pixel(image, 30, 38), to_qcolor(kGreen), 2)) << "one colour is no gradient";

  box.set_gradientcolor2(kRed);
  image = render(box);
  EXPECT_TRUE(near(pixel(image, 30, 20), to_qcolor(kGreen), 2)) << "the face keeps its colour";
  EXPECT_TRUE(near(pixel(image, 1, 38), to_qcolor(kWhite), 20));
  EXPECT_TRUE(near(pixel(image, 58, 38), to_qcolor(kRed), 20));
  // Halfway between white (255, 255, 255) and red (255, 0, 0), from left to right.
  EXPECT_TRUE(near(pixel(image, 30, 38), QColor(255, 128, 128), 20));

  box.set_border(true);
  box.set_bordercolor(kBlue);
  image = render(box);
  // The border takes the last row, 39, and the accent has to move up inside it; row 37 is still
  // within the strip.
  EXPECT_TRUE(near(pixel(image, 30, 39), to_qcolor(kBlue), 2))
      << "the accent lies inside the border";
  EXPECT_TRUE(near(pixel(image, 30, 37), QColor(255, 128, 128), 20));

  // Taking back either colour is meant to be tested through kNoColour: here the second one goes,
  // and the foot of the face returns to its own colour.
  box.set_gradientcolor2(BoxFace::kNoColour);
  image = render(box);
  EXPECT_TRUE(near(pixel(image, 30, 37), to_qcolor(kGreen), 2));
}

TEST_F(BoxTest, BackShadowDarkensTheLowerRightEdgeOnly) {
  FaceWidget& box = make(25, 25);
  box.set_frontcolor(0xCAD7E5);
  // A finished image, not a view of the box, so it keeps the plain look after the shadow is
  // switched on.
  const QImage flat = render(box);
  box.set_backshadow(true);
  const QImage shadowed = render(box);
  const QColor face = to_qcolor(0xCAD7E5);
  EXPECT_TRUE(near(pixel(shadowed, 12, 12), face, 2));
  EXPECT_TRUE(near(pixel(shadowed, 0, 0), face, 2));
  EXPECT_TRUE(near(pixel(flat, 24, 24), face, 2));
  // Just outside the face it is darker than the face, but not black: a soft
  // shadow, lighter still at the outer edge.
  for (QPoint edge : {QPoint(23, 23), QPoint(23, 12), QPoint(12, 23)}) {
    const int shade = pixel(shadowed, edge.x(), edge.y()).lightness();
    // The face is (229, 215, 202) with a lightness of about 215, so the shade must lie below about
    // 203 and, by the next check, above 100.
    EXPECT_LT(shade, face.lightness() - 12) << edge.x() << "," << edge.y();
    EXPECT_GT(shade, 100) << edge.x() << "," << edge.y();
  }
  // White has a lightness of 255, so a value under 250 shows that the soft shadow still reaches
  // the last pixel.
  EXPECT_LT(pixel(shadowed, 24, 24).lightness(), 250);
  EXPECT_GT(pixel(shadowed, 24, 24).lightness(), pixel(shadowed, 23, 23).lightness());
}

// Boxes that look alike share one drawn plate: a shadowed box never takes the
// plate of a plain one, whatever strength it was given (before, -1 shared the
// plain box's plate and drew no shadow; the largest int overflowed the key).
class ShadowStrength : public BoxTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShadowStrength, AShadowedBoxNeverSharesAPlainBoxsPlate) {
  FaceWidget& plain = make(25, 25);
  plain.set_frontcolor(0xCAD7E5);
  // The plain box is drawn first, so its plate already exists when the shadowed one is drawn and
  // could be picked up by mistake.
  const QImage flat = render(plain);
  FaceWidget& shadowed = make(25, 25);
  shadowed.set_frontcolor(0xCAD7E5);
  shadowed.set_shadowcoloropacity(GetParam());
  shadowed.set_backshadow(true);
  const QImage image = render(shadowed);
  // The getter gives back the strength as written, even when it is out of any sensible range.
  EXPECT_EQ(shadowed.shadowcoloropacity(), GetParam());
  EXPECT_LT(pixel(image, 23, 23).lightness(), pixel(flat, 23, 23).lightness() - 12);
}

INSTANTIATE_TEST_SUITE_P(Strengths, ShadowStrength,
                         ::testing::Values(-1, 0, 100, 150, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a minus sign has to be spelt out.
                           const int v = info.param;
                           // Widened to 64 bits before the sign is turned, because the negative of
                           // the smallest int does not fit in an int. That value becomes
                           // Minus2147483648, and -1 becomes Minus1.
                           return v < 0 ? "Minus" + std::to_string(-(std::int64_t{v}))
                                        : std::to_string(v);
                         });

class IconFallback : public BoxTest, public ::testing::WithParamInterface<int> {};

// Asks for ink in the right colour and place but not for its shape; ChevronsPointTheirWay looks at
// the shape of four of these glyphs.
TEST_P(IconFallback, DrawsTheGlyphInItsColourInItsPlace) {
  FaceWidget& box = make(30, 28);
  box.set_iconfont(QStringLiteral("Segoe MDL2 Assets, 9, bold"));
  box.set_iconcharcode(GetParam());
  box.set_iconforecolor(kRed);
  const QRect area = box.icon_rect().toAlignedRect();
  // An empty area would make count_near search the whole image, and the comparison of the two
  // counts below would then hold for any drawing.
  ASSERT_FALSE(area.isEmpty());
  EXPECT_TRUE(QRect(0, 0, 30, 28).contains(area));
  const QImage image = render(box);
  EXPECT_GE(count_near(image, kRed, area), 6);
  EXPECT_EQ(count_near(image, kRed), count_near(image, kRed, area)) << "ink outside the icon";
  EXPECT_EQ(box.iconcharcode(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(KnownGlyphs, IconFallback,
                         ::testing::Values(0xE76B, 0xE76C, 0xE971, 0xE972, 0xE163),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Names each case by its code in hexadecimal, so 0xE76B runs as UE76B.
                           return "U" + QString::number(info.param, 16).toUpper().toStdString();
                         });

TEST_F(BoxTest, ChevronsPointTheirWay) {
  // The ink's tip is the extreme point on the side the chevron points to.
  auto ink_of = [&](int code) {
    FaceWidget& box = make(40, 40);
    box.set_iconfont(QStringLiteral("Segoe MDL2 Assets, 18"));
    box.set_iconcharcode(code);
    box.set_iconforecolor(kRed);
    return render(box);
  };
  // Counts the ink in one row, to tell whether a chevron widens or narrows from top to bottom.
  auto ink_row_width = [](const QImage& image, int y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) {
      n += near(image.pixelColor(x, y), to_qcolor(kRed), 60);
    }
    return n;
  };
  const QImage left = ink_of(0xE76B), right = ink_of(0xE76C);
  const QRect l = extent_of(left, kRed), r = extent_of(right, kRed);
  // Mirror images: the left chevron's middle row reaches further left.
  EXPECT_LT(extent_of(left.copy(0, 19, 40, 2), kRed).left(), l.left() + 2);
  // Rows 19 and 20 are the middle of the 40 high image. The strip is cut from x 0, so its columns
  // can be compared directly with those of the whole glyph, with 2 pixels of slack for smoothing.
  EXPECT_GT(extent_of(right.copy(0, 19, 40, 2), kRed).right(), r.right() - 2);
  const QImage up = ink_of(0xE971), down = ink_of(0xE972);
  const QRect u = extent_of(up, kRed), d = extent_of(down, kRed);
  // The rows next to the first and last are used, since the outermost may be only faintly covered.
  // The tip's row must hold some ink, or a width of 0 would pass the next check.
  EXPECT_GT(ink_row_width(up, u.top() + 1), 0);
  EXPECT_LT(ink_row_width(up, u.top() + 1), ink_row_width(up, u.bottom() - 1));
  EXPECT_GT(ink_row_width(down, d.top() + 1), ink_row_width(down, d.bottom() - 1));
}

TEST_F(BoxTest, UnknownGlyphWithoutItsFontDrawsNothing) {
  FaceWidget& box = make(30, 28);
  box.set_iconcharcode(0xE700);
  box.set_iconforecolor(kRed);
  // A glyph that cannot be drawn must also have an empty rectangle, so the layout and the painting
  // agree that there is no icon.
  EXPECT_TRUE(box.icon_rect().isEmpty());
  EXPECT_EQ(count_near(render(box), kRed), 0);
}

TEST_F(BoxTest, GlyphComesFromTheIconFontWhereTheMachineHasIt) {
  FaceWidget& box = make(40, 40);
  box.set_iconfont(QStringLiteral("DejaVu Sans, 14"));
  // Any character can serve as an icon: 'W' is simply code 87 in an ordinary text font.
  box.set_iconcharcode('W');
  box.set_iconforecolor(kRed);
  const QRect area = box.icon_rect().toAlignedRect();
  ASSERT_FALSE(area.isEmpty());
  EXPECT_GT(count_near(render(box), kRed, area), 10);
}

// The "Hoy" button: a caption and the calendar glyph, side by side.
TEST_F(BoxTest, CaptionAndIconDoNotOverlap) {
  for (int icon_h : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "icon alignment " << icon_h);
    FaceWidget& box = make(86, 39);
    box.set_caption(QStringLiteral("Hoy"));
    box.set_font_text(QStringLiteral("Segoe UI, 8.25"));
    // Caption and icon get different pure colours, so their ink can be told apart in one image.
    box.set_forecolor(kBlue);
    box.set_iconfont(QStringLiteral("Segoe MDL2 Assets, 14.25"));
    box.set_iconcharcode(0xE163);
    box.set_iconforecolor(kRed);
    box.set_iconalignmenth(icon_h);
    box.set_iconpaddingx(10);
    // The rectangles are checked first and the drawn ink after them, so a painter that ignores the
    // layout fails even when the layout is right.
    const QRectF icon = box.icon_rect(), text = box.caption_rect();
    EXPECT_FALSE(icon.intersects(text));
    EXPECT_TRUE(QRectF(0, 0, 86, 39).contains(icon));
    EXPECT_TRUE(QRectF(0, 0, 86, 39).contains(text));
    const QImage image = render(box);
    const QRect text_ink = extent_of(image, kBlue), icon_ink = extent_of(image, kRed);
    ASSERT_FALSE(text_ink.isEmpty());
    ASSERT_FALSE(icon_ink.isEmpty());
    EXPECT_FALSE(text_ink.intersects(icon_ink));
    // The icon comes first unless it is aligned right.
    if (icon_h == 2) {
      EXPECT_GT(icon_ink.left(), text_ink.right());
      // In a box 86 wide with padding 10 the icon's right side belongs at 76, give or take a pixel
      // for rounding.
      EXPECT_NEAR(icon.right(), 86 - 10, 1) << "padding from the edge";
    } else {
      EXPECT_LT(icon_ink.right(), text_ink.left());
    }
    if (icon_h == 0) {
      EXPECT_NEAR(icon.left(), 10, 1) << "padding from the edge";
    }
  }
}

TEST_F(BoxTest, ScaleShrinksCaptionAndCorners) {
  FaceWidget& box = make(120, 40);
  box.set_caption(QStringLiteral("Abril de 2023"));
  box.set_forecolor(kRed);
  box.set_backcolor(kBlue);
  box.set_bordercornerlefttop(10);
  const QImage full = render(box);
  const QRect full_ink = extent_of(full, kRed);
  box.set_scale(0.5);
  // Half the scale should give about half the width; 0.6 leaves room for the rounding of font
  // sizes.
  EXPECT_LT(box.caption_rect().width(), 0.6 * full_ink.width());
  const QImage half = render(box);
  const QRect half_ink = extent_of(half, kRed);
  EXPECT_LT(half_ink.width(), full_ink.width() * 0.6);
  // The height only has to shrink, because a few pixels of rounding weigh more on so small a
  // measure.
  EXPECT_LT(half_ink.height(), full_ink.height());
  // Radius 10 at scale 1 covers (2, 2); at scale 0.5 that pixel is face.
  EXPECT_TRUE(near(pixel(full, 1, 1), to_qcolor(kBlue), 2));
  EXPECT_TRUE(near(pixel(half, 3, 3), to_qcolor(kWhite), 2));
}

// Cached faces must follow every change, and boxes sharing a look must not
// disturb each other.
TEST_F(BoxTest, RenderedFaceFollowsChanges) {
  FaceWidget& a = make(25, 25);
  FaceWidget& b = make(25, 25);
  // Both boxes have the same look and size at this point, so they may be drawn from the same kept
  // face; from here on only the first is changed.
  EXPECT_TRUE(near(pixel(render(a), 12, 12), to_qcolor(kWhite), 2));
  EXPECT_TRUE(near(pixel(render(b), 12, 12), to_qcolor(kWhite), 2));
  a.set_frontcolor(0xE5D7CA);
  a.set_backshadow(true);
  EXPECT_TRUE(near(pixel(render(a), 12, 12), to_qcolor(0xE5D7CA), 2));
  EXPECT_TRUE(near(pixel(render(b), 12, 12), to_qcolor(kWhite), 2));
  // Back to the former look: the face drawn now must have lost the shadow at its last pixel.
  a.set_frontcolor(kWhite);
  a.set_backshadow(false);
  EXPECT_TRUE(near(pixel(render(a), 24, 24), to_qcolor(kWhite), 2));

  a.set_border(true);
  a.set_bordercolor(kRed);
  EXPECT_TRUE(near(pixel(render(a), 24, 12), to_qcolor(kRed), 2));
  // The size is part of the look. After growing from 25 to 40 the border belongs at column 39, and
  // the old border column 24 must be plain face.
  a.resize(40, 25);
  const QImage wider = render(a);
  EXPECT_TRUE(near(pixel(wider, 39, 12), to_qcolor(kRed), 2));
  EXPECT_TRUE(near(pixel(wider, 24, 12), to_qcolor(kWhite), 2));
}

// Small faces are kept as pixmaps shared between boxes, large ones are painted
// afresh each time: a box that grows past the kept size and shrinks back, or
// changes while large, shows its current look every time.
TEST_F(BoxTest, LargeFacesArePaintedLikeKeptOnes) {
  FaceWidget& box = make();
  box.set_backcolor(kBlue);
  box.set_border(true);
  box.set_bordercolor(kRed);
  box.set("bordercornerlefttop", 6);
  box.set_caption("Hoy");
  box.set_forecolor(kGreen);
  // Each size comes twice, in alternation, so both the kept and the freshly painted face are asked
  // for again after the other has been used.
  for (QSize size : {QSize(40, 20), QSize(300, 80), QSize(40, 20), QSize(300, 80)}) {
    box.resize(size);
    const QImage image = render(box);
    const int w = size.width(), h = size.height();
    EXPECT_TRUE(near(pixel(image, 0, 0), to_qcolor(kBlue), 2)) << w << ": rounded corner";
    EXPECT_TRUE(near(pixel(image, w - 1, h / 2), to_qcolor(kRed), 2)) << w << ": border";
    EXPECT_TRUE(near(pixel(image, 3, h / 2), to_qcolor(kWhite), 2)) << w << ": face";
    EXPECT_GT(count_near(image, kGreen), 5) << w << ": caption";
  }
  // The box is still 300 by 80 from the last round, so these changes are made while it is large;
  // column 299 is its last.
  box.set_frontcolor(0xE5D7CA);
  EXPECT_TRUE(near(pixel(render(box), 3, 40), to_qcolor(0xE5D7CA), 2));
  box.set_border(false);
  EXPECT_TRUE(near(pixel(render(box), 299, 40), to_qcolor(0xE5D7CA), 2));
}

// Every key that shapes the look repaints differently when written after the box
// has been drawn once: no cached face outlives a change.
TEST_F(BoxTest, EveryLookKeyChangesTheDrawnBox) {
  struct Case {
    const char* key;
    QVariant value;
  };
  const Case cases[] = {
      {"caption", QStringLiteral("Mañana")},
      {"font", QStringLiteral("Segoe UI, 12")},
      {"iconfont", QStringLiteral("Segoe MDL2 Assets, 16")},
      {"frontcolor", QVariant::fromValue(kGreen)},
      {"backcolor", QVariant::fromValue(kBlue)},
      {"forecolor", QVariant::fromValue(kBlue)},
      {"bordercolor", QVariant::fromValue(kRed)},
      {"iconforecolor", QVariant::fromValue(kGreen)},
      {"gradientcolor2", QVariant::fromValue(kBlue)},
      {"borderwidth", 3},
      {"bordercornerlefttop", 12},
      {"bordercornerrighttop", 6},
      {"bordercornerbottomright", 6},
      {"bordercornerbottomleft", 6},
      {"iconcharcode", 0xE76B},
      {"iconalignmenth", 2},
      {"iconalignmentv", 0},
      {"iconpaddingx", 12},
      {"captionalignmenth", 2},
      {"captionalignmentv", 0},
      {"shadowcoloropacity", 90},
      {"border", false},
      {"backshadow", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new box for each key, prepared so that every key has something to act on: the rounded
    // corner exposes the back colour, the shadow gives its opacity an effect, and the first
    // gradient colour waits for the second.
    FaceWidget& box = make(90, 40);
    box.set_caption(QStringLiteral("Hoy"));
    box.set_border(true);
    box.set_bordercornerlefttop(6);
    box.set_backshadow(true);
    box.set_iconfont(QStringLiteral("Segoe MDL2 Assets, 12"));
    box.set_iconcharcode(0xE163);
    box.set_iconalignmenth(0);
    box.set_iconpaddingx(4);
    box.set_iconforecolor(kRed);
    box.set_gradientcolor1(kWhite);
    const QImage before = render(box);
    // A key that cannot be written stops the test here, instead of showing up below as a face that
    // did not change.
    ASSERT_TRUE(box.set(c.key, c.value));
    EXPECT_NE(render(box), before);
  }
}

// A centred icon sits beside the caption, so a longer caption moves it.
TEST_F(BoxTest, CentredIconMovesWithItsCaption) {
  FaceWidget& box = make(120, 39);
  box.set_iconcharcode(0xE163);
  box.set_iconfont(QStringLiteral("Segoe MDL2 Assets, 14.25"));
  box.set_iconforecolor(kRed);
  box.set_forecolor(kBlue);
  box.set_caption(QStringLiteral("Hoy"));
  const QRect short_icon = extent_of(render(box), kRed);
  box.set_caption(QStringLiteral("Hoy mismo"));
  const QImage image = render(box);
  const QRect long_icon = extent_of(image, kRed);
  // Icon and caption are centred together, so a wider caption pushes the start of the pair, which
  // is the icon, to the left.
  EXPECT_LT(long_icon.left(), short_icon.left());
  EXPECT_LT(long_icon.right(), extent_of(image, kBlue).left());
}

// Counts paints, and layout requests that reach the parent.
class CountingBox : public FaceWidget {
 public:
  using FaceWidget::FaceWidget;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent* event) override {
    ++paints;
    // The base class still draws, so the counted box behaves like any other.
    FaceWidget::paintEvent(event);
  }
};

class LayoutRequests : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // When a child of a visible widget without a layout calls updateGeometry, Qt posts this event
    // to the parent; counting it there shows whether a write asked for a new layout.
    if (event->type() == QEvent::LayoutRequest) {
      ++count;
    }
    // Passes the event on: the base implementation returns false, so the window still receives it.
    return QObject::eventFilter(watched, event);
  }
};

TEST_F(BoxTest, OnlyChangesRepaintAndCaptionsNeverRelayout) {
  QWidget window;
  window.resize(100, 60);
  // The window owns the box and deletes it.
  auto* box = new CountingBox(&window);
  box->setGeometry(10, 10, 50, 30);
  LayoutRequests requests;
  window.installEventFilter(&requests);
  window.show();
  // Paint events arrive only once the window is exposed. Without the wait, the checks for 0 paints
  // would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();

  // Runs one write and returns the paints it caused. Processing the events is what delivers the
  // paint, since update() only schedules it.
  auto paints_after = [&](auto&& write) {
    box->paints = 0;
    write();
    QApplication::processEvents();
    return box->paints;
  };
  box->set_caption(QStringLiteral("7"));
  box->set_frontcolor(kGreen);
  box->set_border(true);
  QApplication::processEvents();
  // The first writes bring the box to a known state and their paints are flushed, so the counts
  // below belong to the later writes alone.
  requests.count = 0;
  EXPECT_EQ(paints_after([&] { box->set_caption(QStringLiteral("7")); }), 0);
  EXPECT_EQ(paints_after([&] { box->set_frontcolor(kGreen); }), 0);
  EXPECT_EQ(paints_after([&] { box->set_border(true); }), 0);
  // This is the default font, so writing it changes nothing even though it was never set here.
  EXPECT_EQ(paints_after([&] { box->set_font_text(QStringLiteral("Segoe UI, 9")); }), 0);
  EXPECT_EQ(paints_after([&] { box->set_caption(QStringLiteral("8")); }), 1);
  EXPECT_EQ(paints_after([&] { box->set_frontcolor(kBlue); }), 1);
  // Covers all the writes since the reset, the two real changes included.
  EXPECT_EQ(requests.count, 0);
}

}  // namespace
}  // namespace platform::detail
