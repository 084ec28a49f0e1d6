// Tornel without Vismarc beside it: the handlers name "Vismarc.DLL" and nothing
// else, so the honest way to lose the library is to run the program from a place
// where it is not. The test copies this test program and the libraries next to it,
// all but Vismarc, into an empty folder and runs the case below there.

#include <dlfcn.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "demo_support.h"
#include "temp_dir.h"
#include "vismarc/formrt/runtime.h"

namespace fs = std::filesystem;

namespace {

using form_test::FormSession;

bool holds_vismarc(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("libVismarc")) return true;
  }
  return false;
}

fs::path runtime_dir() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&platform::runtime_load), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  return fs::canonical(info.dli_fname).parent_path();
}

// Run only from the copy made by the test after it.
TEST(DemocalWithoutVismarc, DISABLED_FailedRunFormIsReportedAndTheFormGoesOn) {
  const fs::path exe_dir = fs::canonical("/proc/self/exe").parent_path();
  ASSERT_FALSE(holds_vismarc(exe_dir)) << exe_dir;
  ASSERT_EQ(runtime_dir(), exe_dir) << "the runtime came from elsewhere";

  form_test::ErrorLog errors;
  const int rc = demo_test::run_democal([&](FormSession& s) {
    s.click_at("Box-LBLFECHA1", demo_test::kOnBar);
    s.process(20);
    EXPECT_EQ(s.text("CmText7", "Text"), "04/2023");
    ASSERT_EQ(errors.reports().size(), 1u) << errors.joined();
    const platform::ErrorReport& report = errors.reports()[0];
    EXPECT_NE(report.text.find("Vismarc"), std::string::npos) << report.text;
    // The failing statement is the handler's own run_form.
    EXPECT_EQ(report.program, "DEMOCAL") << report.text;
    EXPECT_TRUE(report.file.ends_with("democal.cpp")) << report.text;

    s.click_at("Box-LBLFECHA", demo_test::kOnBar);
    s.process(20);
    EXPECT_EQ(errors.reports().size(), 2u) << errors.joined();
    EXPECT_TRUE(s.open());
    s.key(Qt::Key_Escape);
  });
  EXPECT_EQ(rc, 0);
}

TEST(DemocalWithoutVismarc, RunFromAFolderWithoutTheLibrary) {
  const fs::path exe = fs::canonical("/proc/self/exe");
  demo_test::TempDir dir{"demo-no-vismarc-"};
  ASSERT_FALSE(dir.path().empty());
  fs::copy_file(exe, dir.path() / exe.filename());
  for (const auto& entry : fs::directory_iterator(exe.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("lib") && name.find(".so") != std::string::npos &&
        !name.starts_with("libVismarc")) {
      fs::copy_file(entry.path(), dir.path() / name);
    }
  }

  const std::string command = "timeout 120 " + (dir.path() / exe.filename()).string() +
                              " --gtest_also_run_disabled_tests"
                              " --gtest_filter=DemocalWithoutVismarc.DISABLED_* 2>&1";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string output;
  std::array<char, 4096> chunk;
  while (std::fgets(chunk.data(), chunk.size(), child) != nullptr) output += chunk.data();
  const int status = pclose(child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

}  // namespace
