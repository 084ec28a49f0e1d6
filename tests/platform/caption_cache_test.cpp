// The captions' shared layout cache: bounded per font and emptied when full, it
// must go on giving every box the layout of its own text and font.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/src/base/font_text.h"
#include "support/face_widget.h"

namespace platform::detail {
namespace {

void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "caption_cache_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives until exit
  (void)app;
}

class CaptionCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application(); }

  form_test::FaceWidget& make(const QString& caption,
                              const QString& font = QStringLiteral("Segoe UI, 9")) {
    boxes_.push_back(std::make_unique<form_test::FaceWidget>());
    form_test::FaceWidget& box = *boxes_.back();
    box.resize(120, 30);
    box.set_font_text(font);
    box.set_caption(caption);
    return box;
  }
  static QImage render(form_test::FaceWidget& box) {
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The size of `text` laid out afresh in the font a box of `font` draws in
  // (at scale 1), by no cache.
  static QSizeF uncached_size(const QString& font, const QString& text, const QWidget& box) {
    QFont f = parse_font(font)->font;
    const int dpi = box.logicalDpiY() > 0 ? box.logicalDpiY() : 96;
    f.setPointSizeF(std::max(1.0, f.pointSizeF() * 96.0 / dpi));
    QStaticText t;
    t.setTextFormat(Qt::PlainText);
    t.setText(text);
    t.prepare(QTransform(), f);
    return t.size();
  }
  // Lays out `count` captions never seen before on one box of `font`, each
  // through the cache (caption_rect lays the caption out as a paint would).
  // Gives how many came out in another size than their own or off the box's
  // centre: whichever of them fills the cache must be laid out as the rest.
  // Their lengths vary, so that another text's layout shows.
  int flood(int count, const QString& font, const QString& tag) {
    form_test::FaceWidget& box = make({}, font);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
      const QString text = tag + QString(i % 5 + 1, QLatin1Char('W')) + QString::number(i);
      box.set_caption(text);
      const QRectF r = box.caption_rect();
      const QSizeF want = uncached_size(font, text, box);
      if (r.isEmpty() || std::abs(r.width() - want.width()) > 0.01 ||
          std::abs(r.height() - want.height()) > 0.01 ||
          std::abs(r.center().x() - box.width() / 2.0) > 1.0) {
        ++wrong;
      }
    }
    return wrong;
  }

  std::vector<std::unique_ptr<form_test::FaceWidget>> boxes_;
};

// Around the bound: one short of filling it, filled, one over, and emptied twice.
TEST_F(CaptionCacheTest, AfterManyCaptionsABoxStillDrawsItsOwnCaptionInPlace) {
  for (int count : {511, 512, 513, 1100}) {
    SCOPED_TRACE(count);
    const QString tag = QStringLiteral("n%1-").arg(count);
    form_test::FaceWidget& before = make(QStringLiteral("Abril"));
    const QImage want = render(before);
    const QRectF want_rect = before.caption_rect();
    ASSERT_FALSE(want_rect.isEmpty());

    EXPECT_EQ(flood(count, QStringLiteral("Segoe UI, 9"), tag), 0);

    // The box that drew it first, after another caption and back.
    before.set_caption(QStringLiteral("Mayo de 2023"));
    (void)render(before);
    before.set_caption(QStringLiteral("Abril"));
    EXPECT_EQ(render(before), want);
    EXPECT_EQ(before.caption_rect(), want_rect);
    // A fresh box, and one of the flood's own texts drawn again.
    form_test::FaceWidget& fresh = make(QStringLiteral("Abril"));
    EXPECT_EQ(render(fresh), want);
    EXPECT_EQ(fresh.caption_rect(), want_rect);
    form_test::FaceWidget& again =
        make(tag + QString((count - 1) % 5 + 1, QLatin1Char('W')) + QString::number(count - 1));
    const QRectF again_rect = again.caption_rect();
    EXPECT_GT(again_rect.width(), want_rect.width()) << "a longer text laid out as a shorter one";
    EXPECT_NEAR(again_rect.center().x(), 60, 1.0) << "centred in the box";
  }
}

// A caption laid out for one font is not given to a box of another font, even
// when the other font's texts have filled and emptied their own part.
TEST_F(CaptionCacheTest, EachFontKeepsItsOwnLayouts) {
  const QString small = QStringLiteral("Segoe UI, 9");
  const QString large = QStringLiteral("Segoe UI, 16");
  form_test::FaceWidget& a = make(QStringLiteral("Junio"), small);
  form_test::FaceWidget& b = make(QStringLiteral("Junio"), large);
  const QImage want_a = render(a);
  const QImage want_b = render(b);
  ASSERT_NE(want_a, want_b);
  ASSERT_GT(b.caption_rect().height(), a.caption_rect().height());

  EXPECT_EQ(flood(600, large, QStringLiteral("g")), 0);

  form_test::FaceWidget& fresh_a = make(QStringLiteral("Junio"), small);
  form_test::FaceWidget& fresh_b = make(QStringLiteral("Junio"), large);
  EXPECT_EQ(render(fresh_a), want_a);
  EXPECT_EQ(render(fresh_b), want_b);
  EXPECT_EQ(fresh_a.caption_rect(), a.caption_rect());
  EXPECT_EQ(fresh_b.caption_rect(), b.caption_rect());
}

// More fonts than the cache keeps: every box still draws in its own size.
TEST_F(CaptionCacheTest, ManyFontsInTurnEachDrawInTheirOwnSize) {
  std::vector<QImage> want;
  std::vector<QRectF> rects;
  for (int size = 6; size < 30; ++size) {
    form_test::FaceWidget& box =
        make(QStringLiteral("Julio"), QStringLiteral("Segoe UI, %1").arg(size));
    want.push_back(render(box));
    rects.push_back(box.caption_rect());
  }
  for (int size = 6; size < 30; ++size) {
    SCOPED_TRACE(size);
    form_test::FaceWidget& box =
        make(QStringLiteral("Julio"), QStringLiteral("Segoe UI, %1").arg(size));
    EXPECT_EQ(render(box), want[static_cast<std::size_t>(size - 6)]);
    EXPECT_EQ(box.caption_rect(), rects[static_cast<std::size_t>(size - 6)]);
  }
}

}  // namespace
}  // namespace platform::detail
