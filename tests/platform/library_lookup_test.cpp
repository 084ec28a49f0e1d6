// Where run_form looks for a form library: the runtime's own folder first,
// then beside the program by the exact name, never in the current directory.
// The program must lie apart from the runtime for that to show, so each test
// copies this test program into an empty folder, plants libraries there and
// runs one of the DISABLED_ cases below in the copy, with the runtime of the
// build tree.

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "demo/temp_dir.h"
#include "support/form_driver.h"
#include "tests/platform/prueba_session.h"
#include "vismarc/formrt/runtime.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChdirVariable = "FORMRT_LOOKUP_TEST_CHDIR";

// The file the loader took the runtime from, as the loader names it.
std::string runtime_file() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&platform::runtime_load), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  return info.dli_fname;
}

fs::path exe_dir() {
  return fs::canonical("/proc/self/exe").parent_path();
}

bool loaded(const fs::path& file) {
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) dlclose(handle);
  return handle != nullptr;
}

struct Lookup {
  const char* library;  // as RunForm names it
  const char* from;     // the file it must be loaded from, relative to the folder named below
  bool beside_program;  // else the runtime's folder; nullptr `from`: not found
};

// Beside the program: libPlantada.so (a copy of the test forms), libEnlace.so
// (a link to it) and libformrt_test_forms.so, which is no library at all.
TEST(LibraryLookup, DISABLED_TheRuntimesFolderFirstThenTheExactNameBesideTheProgram) {
  const fs::path own = fs::canonical(runtime_file()).parent_path();
  const fs::path program = exe_dir();
  ASSERT_NE(own, program) << "the runtime lies beside the program";
  form_test::ensure_runtime();
  const Lookup lookups[] = {
      // The runtime's copy wins over the file beside the program.
      {prueba::kLibrary, "libformrt_test_forms.so", false},
      {"Plantada.DLL", "libPlantada.so", true},
      {"plantada.DLL", nullptr, true},  // another letter case
      {"PLANTADA.dll", nullptr, true},
      {"Enlace.DLL", nullptr, true},  // a link
  };
  for (const Lookup& l : lookups) {
    SCOPED_TRACE(l.library);
    form_test::ErrorLog errors;
    if (l.from == nullptr) {
      EXPECT_NE(form_test::run_form_with("T-PRUEBA", l.library, prueba::end_with_esc), 0);
      ASSERT_EQ(errors.reports().size(), 1u) << errors.joined();
      EXPECT_NE(errors.reports()[0].message.find("not found"), std::string::npos)
          << errors.joined();
      continue;
    }
    EXPECT_EQ(form_test::run_form_with("T-PRUEBA", l.library, prueba::end_with_esc), 0);
    EXPECT_TRUE(errors.empty()) << errors.joined();
    EXPECT_TRUE(loaded((l.beside_program ? program : own) / l.from));
  }
  EXPECT_FALSE(loaded(program / "libformrt_test_forms.so"));
}

// The runtime loaded by a relative name (a library path of "."), and the
// current directory changed since: the folder that name names now is not the
// runtime's, and a library there is not taken.
TEST(LibraryLookup, DISABLED_NeverTheCurrentDirectory) {
  ASSERT_FALSE(runtime_file().starts_with("/")) << runtime_file();
  form_test::ensure_runtime();
  const char* dir = std::getenv(kChdirVariable);
  ASSERT_NE(dir, nullptr);
  ASSERT_EQ(chdir(dir), 0);
  ASSERT_TRUE(fs::exists("libDirectorio.so"));
  form_test::ErrorLog errors;
  EXPECT_NE(form_test::run_form_with("T-PRUEBA", "Directorio.DLL", prueba::end_with_esc), 0);
  ASSERT_EQ(errors.reports().size(), 1u) << errors.joined();
  EXPECT_NE(errors.reports()[0].message.find("not found"), std::string::npos) << errors.joined();
  EXPECT_FALSE(loaded(fs::path(dir) / "libDirectorio.so"));
}

class LibraryLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(program_.path().empty());
    ASSERT_FALSE(elsewhere_.path().empty());
    const fs::path exe = fs::canonical("/proc/self/exe");
    exe_name_ = exe.filename().string();
    fs::copy_file(exe, program_.path() / exe_name_);
    forms_ = exe.parent_path() / "libformrt_test_forms.so";
  }

  // Runs `test` in the copy of this program, from `cwd`, with `library_path`
  // for the loader; true when it passed, its output in `output`.
  bool run_copy(const char* test, const fs::path& cwd, const std::string& library_path,
                std::string& output) {
    const std::string command = "cd '" + cwd.string() + "' && " + kChdirVariable + "='" +
                                elsewhere_.path().string() + "' LD_LIBRARY_PATH='" + library_path +
                                "' timeout 120 '" + (program_.path() / exe_name_).string() +
                                "' --gtest_also_run_disabled_tests --gtest_filter=LibraryLookup." +
                                test + " 2>&1";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return false;
    std::array<char, 4096> chunk;
    while (std::fgets(chunk.data(), chunk.size(), child) != nullptr) output += chunk.data();
    const int status = pclose(child);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           output.find("[  PASSED  ] 1 test.") != std::string::npos;
  }

  demo_test::TempDir program_{"formrt-lookup-program-"};
  demo_test::TempDir elsewhere_{"formrt-lookup-cwd-"};
  std::string exe_name_;
  fs::path forms_;
};

TEST_F(LibraryLookupTest, TheRuntimesFolderFirstThenTheExactNameBesideTheProgram) {
  const fs::path beside = program_.path();
  fs::copy_file(forms_, beside / "libPlantada.so");
  fs::create_symlink(beside / "libPlantada.so", beside / "libEnlace.so");
  std::ofstream(beside / "libformrt_test_forms.so") << "not a library\n";
  std::string output;
  EXPECT_TRUE(run_copy("DISABLED_TheRuntimesFolderFirstThenTheExactNameBesideTheProgram",
                       elsewhere_.path(), exe_dir().string(), output))
      << output;
}

TEST_F(LibraryLookupTest, NeverTheCurrentDirectory) {
  fs::copy_file(forms_, elsewhere_.path() / "libDirectorio.so");
  std::string output;
  EXPECT_TRUE(run_copy("DISABLED_NeverTheCurrentDirectory", exe_dir(), ".", output)) << output;
}

}  // namespace
