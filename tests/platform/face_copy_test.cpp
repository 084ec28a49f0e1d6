// Where a kept box may be written straight into the pixels a paint draws on:
// on whole pixels, inside what the paint may change, and never where the
// painter would change what a copy leaves (opacity, composition).

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <optional>
#include <string>

#include "platform/src/box/face_copy.h"

namespace platform::detail {
namespace {

struct SurfaceCase {
  const char* name;
  QRegion system_clip;  // empty: none, as on a painter of one's own
  std::function<void(QPainter&)> set_up;
  QPoint box_at;  // a box of 20 by 20, in the painter's coordinates
  bool in_part;   // it lies in the rectangle of the region that the canvas clips the painter to
  bool surface;   // a copy may go there at all (a box at whole coordinates on whole pixels)
  bool direct;    // its copy may be written straight into the pixels
  QRect device;   // where it lies in the image's pixels, when it does
};

void nothing(QPainter&) {}

// clang-format off
const SurfaceCase kSurfaceCases[] = {
    {"plain", {}, nothing, {10, 10}, false, true, true, {10, 10, 20, 20}},
    {"translated", {}, [](QPainter& p) { p.translate(5, 7); }, {10, 10}, false,
     true, true, {15, 17, 20, 20}},
    {"inside_the_clip", QRegion(0, 0, 50, 50), nothing, {10, 10}, false,
     true, true, {10, 10, 20, 20}},
    {"cut_by_the_clip", QRegion(0, 0, 25, 50), nothing, {10, 10}, false,
     true, false, {10, 10, 20, 20}},
    {"clip_of_two_rectangles", QRegion(0, 0, 50, 50) + QRegion(60, 60, 10, 10), nothing,
     {10, 10}, false, true, false, {10, 10, 20, 20}},
    {"in_a_part_of_two", QRegion(0, 0, 50, 50) + QRegion(60, 60, 10, 10),
     [](QPainter& p) { p.setClipRect(0, 0, 50, 50); }, {10, 10}, true,
     true, true, {10, 10, 20, 20}},
    {"past_the_image", {}, nothing, {90, 10}, false, true, false, {90, 10, 20, 20}},
    {"in_a_part_past_the_image", QRegion(0, 0, 200, 50) + QRegion(0, 60, 10, 10),
     [](QPainter& p) { p.setClipRect(0, 0, 200, 50); }, {90, 10}, true,
     true, false, {90, 10, 20, 20}},
    {"twice_the_pixels", {}, [](QPainter& p) { p.scale(2, 2); }, {10, 10}, false,
     true, true, {20, 20, 40, 40}},
    {"between_pixels", {}, [](QPainter& p) { p.translate(0.5, 0); }, {10, 10}, false,
     false, false, {}},
    {"half_opaque", {}, [](QPainter& p) { p.setOpacity(0.5); }, {10, 10}, false,
     false, false, {}},
    {"other_composition", {},
     [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }, {10, 10},
     false, false, false, {}},
    {"scaled_unevenly", {}, [](QPainter& p) { p.scale(2, 1); }, {10, 10}, false,
     false, false, {}},
};
// clang-format on

class FaceSurfaceTest : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(FaceSurfaceTest, TellsWhereACopyMayGo) {
  const SurfaceCase& c = GetParam();
  QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  image.paintEngine()->setSystemClip(c.system_clip);
  QPainter p(&image);
  c.set_up(p);
  const std::optional<FaceCopy::Surface> surface = FaceCopy::surface_of(p);
  ASSERT_EQ(surface.has_value(), c.surface);
  if (!surface) return;
  EXPECT_EQ(surface->image, &image);
  const FaceCopy::Spot spot = FaceCopy::spot_on(*surface, c.box_at, {20, 20}, c.in_part);
  EXPECT_EQ(spot.device, c.device);
  EXPECT_EQ(spot.direct, c.direct);
  EXPECT_EQ(spot.format, int(QImage::Format_ARGB32_Premultiplied));
}

INSTANTIATE_TEST_SUITE_P(Painters, FaceSurfaceTest, ::testing::ValuesIn(kSurfaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::detail
