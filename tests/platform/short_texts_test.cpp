// The session's short texts: every write gets exactly the text its bytes say,
// a short ASCII one shared from the second write on, and the cache stays
// bounded whatever a program writes.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <string_view>

#include "platform/src/base/short_texts.h"

namespace platform::detail {
namespace {

struct TextCase {
  const char* name;
  std::string_view bytes;
  bool kept;
};

using namespace std::string_view_literals;

const TextCase kTextCases[] = {
    {"empty", ""sv, false},
    {"day", " 1"sv, true},
    {"week", "53"sv, true},
    {"longest_kept", "1234567"sv, true},
    {"one_too_long", "12345678"sv, false},
    {"non_ascii", "a\xc3\xb1o"sv, false},
    {"nul_byte", "1\0"sv, true},
};

class ShortTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShortTextTest, GivesTheTextOfItsBytes) {
  const TextCase& c = GetParam();
  ShortTexts texts;
  const QString want = QString::fromUtf8(c.bytes.data(), static_cast<qsizetype>(c.bytes.size()));
  const QString first = texts.text(c.bytes);
  const QString second = texts.text(c.bytes);
  EXPECT_EQ(first, want);
  EXPECT_EQ(first.isNull(), want.isNull());
  EXPECT_EQ(second, want);
  EXPECT_EQ(texts.count(), c.kept ? 1 : 0);
  // Kept, the second write shares the first one's characters (an empty text
  // has none of its own).
  if (!want.isEmpty()) EXPECT_EQ(first.constData() == second.constData(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ShortTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts that differ only in their length or in NUL bytes are different texts.
TEST(ShortTexts, TellsTextsOfOneByteValueApart) {
  ShortTexts texts;
  const std::string_view all[] = {"\0"sv, "\0\0"sv, "1"sv, "1\0"sv, "\0001"sv, "01"sv, "001"sv};
  for (std::string_view bytes : all) (void)texts.text(bytes);
  EXPECT_EQ(texts.count(), qsizetype(std::size(all)));
  for (std::string_view bytes : all) {
    EXPECT_EQ(texts.text(bytes), QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
  }
}

TEST(ShortTexts, StaysBoundedAndRightPastItsRoom) {
  ShortTexts texts;
  for (int i = 0; i < 2000; ++i) {
    const std::string bytes = std::to_string(i);
    ASSERT_EQ(texts.text(bytes), QString::fromStdString(bytes)) << i;
    ASSERT_LE(texts.count(), 256);
  }
}

}  // namespace
}  // namespace platform::detail
