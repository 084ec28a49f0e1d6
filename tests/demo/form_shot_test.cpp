// The screenshot tool renders each of the three forms at its size, with content.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
  const char* program;
  int width;
  int height;
};

void PrintTo(const Shot& s, std::ostream* os) {
  *os << s.program;
}

const Shot kShots[] = {
    {"DEMOCAL", 387, 261},
    {"F-CALENDARIO", 302, 345},
    {"F-MESES", 302, 345},
};

class FormShot : public ::testing::TestWithParam<Shot> {};

TEST_P(FormShot, WritesThePictureOfTheForm) {
  const Shot& shot = GetParam();
  const demo_test::TempDir dir{"form-shot-"};
  ASSERT_FALSE(dir.path().empty());
  const fs::path out = dir.path() / (std::string(shot.program) + ".png");
  const std::string command = "timeout 60 " + std::string(DEMO_BUILD_DIR) + "/bin/form_shot " +
                              shot.program + " " + out.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const QImage image(QString::fromStdString(out.string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), shot.width);
  EXPECT_EQ(image.height(), shot.height);
  // A form that failed to draw is one flat colour.
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormShot, ::testing::ValuesIn(kShots), [](const auto& info) {
  std::string name = info.param.program;
  std::erase(name, '-');
  return name;
});

TEST(FormShotUsage, RefusesAnUnknownForm) {
  const std::string command =
      std::string(DEMO_BUILD_DIR) + "/bin/form_shot F-NADA /dev/null 2>/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
