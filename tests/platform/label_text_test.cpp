// A label of the runtime draws its text as a plain QLabel in the same font
// draws it, whether its text kerns (drawn by the label itself in the plain
// path's font), has no kerned pair (drawn by Qt in that font) or is one Qt
// must draw with its shaper (right-aligned, disabled).

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QVariant>

#include "platform/src/base/font_text.h"
#include "platform/src/box/caption_text.h"
#include "tests/platform/prueba_session.h"

namespace platform::detail {
namespace {

using form_test::FormSession;

// What a QLabel of Qt's own beside the label, in its place, font, palette,
// alignment and state, draws of `text`.
QImage plain_label(QWidget& like, const QFont& font, const QString& text) {
  QLabel label(like.parentWidget());
  label.setGeometry(like.geometry());
  label.setTextFormat(Qt::PlainText);
  label.setFont(font);
  label.setPalette(like.palette());
  label.setAlignment(static_cast<const QLabel&>(like).alignment());
  label.setEnabled(like.isEnabled());
  label.setAutoFillBackground(like.autoFillBackground());
  label.setText(text);
  return label.grab().toImage();
}

TEST(LabelTextTest, ALabelDrawsItsTextAsQtDrawsItInTheShapersFont) {
  const QString font_text = QStringLiteral("Tahoma, 6.75");
  struct Case {
    const char* what;
    QString caption;
    int alignment;  // 0 left, 1 right, 2 centred
    bool enabled;
  };
  const Case cases[] = {
      {"kerned", QStringLiteral("Tarlix'2014"), 0, true},
      {"kerned, longer than its box", QStringLiteral("Tarlix'2014 Tarlix'2014 AVATAR"), 0, true},
      {"no kerned pair", QStringLiteral("Quenbry 2022"), 0, true},
      {"kerned, right-aligned", QStringLiteral("Tarlix'2014"), 1, true},
      {"kerned, centred", QStringLiteral("Tarlix'2014"), 2, true},
      {"kerned, disabled", QStringLiteral("Tarlix'2014"), 0, false},
      {"kerned again once enabled", QStringLiteral("Tarlix'2014"), 0, true},
      {"trailing blanks", QStringLiteral("Abril     "), 0, true},
  };
  bool skipped = false;
  prueba::run("", [&](FormSession& s) {
    skipped = !kerns_as_shaper(stand_in_family());
    const QFont font = parse_font(font_text)->font;
    QWidget* label = s.widget("INFO1");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->setProperty("Font", font_text));
    for (const Case& c : cases) {
      ASSERT_TRUE(label->setProperty("Alignment", c.alignment));
      label->setEnabled(c.enabled);
      ASSERT_TRUE(label->setProperty("Caption", c.caption));
      s.process();
      EXPECT_EQ(label->grab().toImage(), plain_label(*label, font, c.caption)) << c.what;
    }
    prueba::end_with_esc(s);
  });
  if (skipped) GTEST_SKIP() << "no Liberation Sans here: labels keep the shaper";
}

}  // namespace
}  // namespace platform::detail
