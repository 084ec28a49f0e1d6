// The runtime reads the cursors of form libraries (XPM texts) itself: a text
// that announces more colour or pixel lines than it holds must be refused
// before Qt's reader, which trusts the announced counts, runs past its end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <fstream>
#include <string>

#include "platform/src/base/cursors.h"

namespace platform::detail {
namespace {

// Eight by eight, two colours, hot spot 3,1: the arrow of the test library.
constexpr char kHand[] = R"(/* XPM */
static const char *hand[] = {
/* width height colours chars hotspot-x hotspot-y */
"8 8 2 1 3 1",
"  c None",
"# c #000000",
"   #    ",
"   ##   ",
"   ###  ",
"   #### ",
"########",
"########",
" ###### ",
"  ####  "};
)";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(Xpm, ReadsImageAndHotSpot) {
  const auto xpm = read_xpm(QByteArray(kHand));
  ASSERT_TRUE(xpm);
  EXPECT_EQ(xpm->image.size(), QSize(8, 8));
  EXPECT_EQ(xpm->hot_spot, QPoint(3, 1));
  EXPECT_EQ(xpm->image.pixelColor(3, 0), QColor(Qt::black));
  EXPECT_EQ(xpm->image.pixelColor(0, 0).alpha(), 0) << "None is transparent";
  EXPECT_EQ(xpm->image.pixelColor(7, 7).alpha(), 0);
}

TEST(Xpm, TextsThatAreNotWholeImages) {
  const std::string good = kHand;
  struct Case {
    const char* what;
    std::string text;
    bool reads;
    QPoint hot_spot;
  };
  const Case cases[] = {
      {"no hot spot in the values line",
       replaced(good, "\"8 8 2 1 3 1\"", "\"8 8 2 1\""),
       true,
       {0, 0}},
      {"a comment with quotes between the lines",
       replaced(good, "\"  c None\",", "/* \"not a line\" */ \"  c None\","),
       true,
       {3, 1}},
      {"a pixel line missing", replaced(good, "\"  ####  \"", ""), false, {}},
      {"more colours announced than given", replaced(good, "\"8 8 2 1", "\"8 8 9 1"), false, {}},
      {"a huge height announced", replaced(good, "\"8 8 2", "\"8 2000000000 2"), false, {}},
      {"a zero width", replaced(good, "\"8 8 2", "\"0 8 2"), false, {}},
      {"a values line that is not numbers", replaced(good, "\"8 8 2 1", "\"w h 2 1"), false, {}},
      {"a values line cut short", replaced(good, "\"8 8 2 1 3 1\"", "\"8 8\""), false, {}},
      {"no opening brace", replaced(good, "{", ""), false, {}},
      {"a quote left open", good.substr(0, good.find("\"8 8") + 6), false, {}},
      {"nothing at all", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto xpm = read_xpm(QByteArray::fromStdString(c.text));
    ASSERT_EQ(xpm.has_value(), c.reads);
    if (c.reads) {
      EXPECT_EQ(xpm->image.size(), QSize(8, 8));
      EXPECT_EQ(xpm->hot_spot, c.hot_spot);
    }
  }
}

bool image_plugins_mapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/imageformats/") != std::string::npos) return true;
  }
  return false;
}

// Qt's own loader of image data opens every image format plugin installed
// before it uses the XPM reader it has built in; the cursors do without them.
TEST(Xpm, ModuleCursorLoadsNoImagePlugin) {
  static int argc = 1;
  static char name[] = "xpm_test";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);  // lives until exit
  if (!QFile::exists("/proc/self/maps")) GTEST_SKIP() << "no /proc on this system";
  if (image_plugins_mapped()) GTEST_SKIP() << "an earlier test of this process loaded them";

  const Resource items[] = {
      {"CURSOR1@32", reinterpret_cast<const unsigned char*>(kHand), sizeof kHand - 1}};
  const ResourceTable table{items, 1};
  const auto cursor = module_cursor(&table, "Cursor1", 1.0);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->hotSpot(), QPoint(3, 1));
  EXPECT_EQ(cursor->pixmap().size(), QSize(8, 8));
  EXPECT_FALSE(image_plugins_mapped());
}

}  // namespace
}  // namespace platform::detail
