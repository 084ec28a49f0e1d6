// A caption laid out on the plain path, split at its last blank between ink:
// its leading words' ink ends before the rest's starts. A box keeps the words' pixels on that
// promise (box_face.cpp); the copied boxes' tests check the pixels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QString>

#include "platform/src/base/font_text.h"
#include "platform/src/box/box_caption_cache.h"
#include "platform/src/box/caption_text.h"

namespace platform::detail {
namespace {

void ensure_application() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "caption_words_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives until exit
  (void)app;
}

class CaptionWordsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensure_application(); }
  void SetUp() override {
    if (!kerns_as_shaper(stand_in_family())) {
      GTEST_SKIP() << "no Liberation Sans here: every caption goes through the shaper";
    }
    font_ = parse_font(QStringLiteral("Segoe UI, 9"))->font;
  }
  static CaptionText lay_out(const QFont& font, const QString& text) {
    static CaptionCache* cache = new CaptionCache;  // holds font engines: lives until exit
    return CaptionText::lay_out(font, text, cache->kerning_of(font));
  }
  QFont font_;
};

struct SplitCase {
  const char* text;
  const char* head;  // nullptr: no split
};

TEST_F(CaptionWordsTest, SplitsAtTheLastBlankBetweenInk) {
  const SplitCase cases[] = {
      {"Enero de 2024", "Enero de "},
      {"Septiembre de 1999", "Septiembre de "},
      {"Hoy", nullptr},
      {" 5", nullptr},
      {"5 ", nullptr},
      {"AVATAR 7", "AVATAR "},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromLatin1(c.text);
    const CaptionText laid = lay_out(font_, text);
    ASSERT_FALSE(laid.shaped());
    const CaptionText::Words* words = laid.words();
    ASSERT_EQ(words != nullptr, c.head != nullptr);
    if (words == nullptr) continue;
    EXPECT_EQ(text.left(words->head), QString::fromLatin1(c.head));
    // The words' ink ends before the rest's starts.
    EXPECT_LT(words->head_right, words->tail_left);
  }
}

}  // namespace
}  // namespace platform::detail
