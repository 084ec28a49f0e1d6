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

// The size string goes to the tool as its last argument, while width and height are what the
// picture must measure.
struct Shot {
  const char* program;
  int width;
  int height;
  const char* size = "";  // the size asked for, "" for the designed one
};

// GoogleTest finds this by argument-dependent lookup and shows it for a failing case instead of
// the struct's raw bytes.
void PrintTo(const Shot& s, std::ostream* os) {
  *os << s.program << s.size;
}

const Shot kShots[] = {
    {"DEMOCAL", 387, 261},
    {"F-CALENDARIO", 302, 345},
    {"F-MESES", 302, 345},
    {"F-CALENDARIO", 300, 300, "300x300"},
    {"F-MESES", 300, 300, "300x300"},
};

class FormShot : public ::testing::TestWithParam<Shot> {};

TEST_P(FormShot, WritesThePictureOfTheForm) {
  const Shot& shot = GetParam();
  const demo_test::TempDir dir{"form-shot-"};
  ASSERT_FALSE(dir.path().empty());
  const fs::path out = dir.path() / (std::string(shot.program) + ".png");
  // The shell splits this line, so an empty size leaves only blanks and the tool gets two
  // arguments. A run past 60 seconds ends with a nonzero status.
  const std::string command = "timeout 60 " + std::string(DEMO_BUILD_DIR) + "/bin/form_shot " +
                              shot.program + " " + out.string() + " " + shot.size + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const QImage image(QString::fromStdString(out.string()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), shot.width);
  EXPECT_EQ(image.height(), shot.height);
  // A form that failed to draw is one flat colour.
  std::set<QRgb> colours;
  // Every third pixel each way is enough: 302 by 345 gives 101 * 115 = 11615 samples.
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormShot, ::testing::ValuesIn(kShots), [](const auto& info) {
  std::string name = std::string(info.param.program) + info.param.size;
  // Test names may not hold a dash; "F-MESES" at "300x300" becomes "FMESES300x300", and the size
  // keeps it apart from "FMESES".
  std::erase(name, '-');
  return name;
});

class FormShotUsage : public ::testing::TestWithParam<const char*> {};

TEST_P(FormShotUsage, RefusesWhatItCannotShoot) {
  const std::string command =
      std::string(DEMO_BUILD_DIR) + "/bin/form_shot " + GetParam() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  // Asking for exactly 2 tells a refusal from a program the shell cannot find, which gives 127.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << command;
}

INSTANTIATE_TEST_SUITE_P(Arguments, FormShotUsage,
                         ::testing::Values("F-NADA /dev/null", "F-MESES /dev/null 300",
                                           "F-MESES /dev/null 0x300"));

}  // namespace
