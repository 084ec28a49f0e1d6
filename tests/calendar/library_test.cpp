// Vismarc as a loaded library: its program entry and module exports under
// their exact names, answering through the runtime.

#include <dlfcn.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "calendar_session.h"
#include "demo/temp_dir.h"
#include "vismarc/formrt/runtime.h"

namespace calendar_test {
namespace {

class LibraryTest : public CalendarTest {
 protected:
  // The library run_form loaded; not a new load of our own.
  // By its path: a bare name is searched from the caller's run path, and
  // under AddressSanitizer the caller of dlopen is the sanitizer's library.
  void* loaded_vismarc() {
    const QByteArray path =
        (QCoreApplication::applicationDirPath() + "/libVismarc.so").toLocal8Bit();
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) handles_.push_back(handle);
    return handle;
  }
  void TearDown() override {
    for (void* h : handles_) dlclose(h);
    CalendarTest::TearDown();
  }
  std::vector<void*> handles_;
};

TEST_F(LibraryTest, ExportsItsEntriesUnderTheirExactNames) {
  run("05042023", [&](FormSession& s) { press_esc(s); });
  void* vismarc = loaded_vismarc();
  ASSERT_NE(vismarc, nullptr) << dlerror();
  for (const char* name :
       {"F-CALENDARIO", "F-MESES", "FormResources", "DllGetClassObject", "DllCanUnloadNow",
        "DllRegisterServer", "DllUnregisterServer", "CfDllGetClassObjectByName"}) {
    EXPECT_NE(dlsym(vismarc, name), nullptr) << name;
  }
}

// The registration exports give what the runtime's functions of the same role
// give for a library with no classes.
TEST_F(LibraryTest, RegistrationExportsForwardToTheRuntime) {
  run("05042023", [&](FormSession& s) { press_esc(s); });
  void* vismarc = loaded_vismarc();
  ASSERT_NE(vismarc, nullptr) << dlerror();
  using GetClassObject = long (*)(const void*, const void*, void**);
  using NoArguments = long (*)();
  using GetByName = long (*)(const char*, void**);
  auto get = reinterpret_cast<GetClassObject>(dlsym(vismarc, "DllGetClassObject"));
  auto can_unload = reinterpret_cast<NoArguments>(dlsym(vismarc, "DllCanUnloadNow"));
  auto reg = reinterpret_cast<NoArguments>(dlsym(vismarc, "DllRegisterServer"));
  auto unreg = reinterpret_cast<NoArguments>(dlsym(vismarc, "DllUnregisterServer"));
  auto by_name = reinterpret_cast<GetByName>(dlsym(vismarc, "CfDllGetClassObjectByName"));
  ASSERT_TRUE(get && can_unload && reg && unreg && by_name);

  platform::ModuleRecord record{"Vismarc", 0};
  void* object = &record;
  void* expected = &record;
  EXPECT_EQ(get(nullptr, nullptr, &object),
            platform::module_get_class_object(nullptr, record, nullptr, nullptr, &expected));
  EXPECT_EQ(object, expected);
  object = expected = &record;
  EXPECT_EQ(by_name("Calendario", &object),
            platform::module_get_class_object_by_name(nullptr, record, "Calendario", &expected));
  EXPECT_EQ(object, expected);
  EXPECT_EQ(reg(), platform::module_register_server(nullptr, record));
  EXPECT_EQ(unreg(), platform::module_unregister_server(nullptr, record));
  // The library counted its own load when it was attached.
  EXPECT_EQ(can_unload(), platform::kFalse);
}

// Loaded, the library holds one load of the runtime, as a program does while
// it runs; unloaded, it gives it back.
TEST_F(LibraryTest, CountsOneLoadOfTheRuntimeWhileLoaded) {
  // A copy of its own, so that the load is a new one whatever this process
  // has run before.
  demo_test::TempDir dir{"vismarc-load-count-"};
  ASSERT_FALSE(dir.path().empty());
  const std::filesystem::path copy = dir.path() / "libVismarc.so";
  std::filesystem::copy_file(
      QCoreApplication::applicationDirPath().toStdString() + "/libVismarc.so", copy);
  const int before = platform::runtime_load_count();
  void* handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  EXPECT_EQ(platform::runtime_load_count(), before + 1);
  EXPECT_EQ(dlclose(handle), 0);
  void* again = dlopen(copy.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(again, nullptr) << "the library stayed loaded";
  if (again != nullptr) dlclose(again);
  EXPECT_EQ(platform::runtime_load_count(), before);
}

TEST_F(LibraryTest, RunFormCountsTheLoadOnce) {
  const bool loaded_before = loaded_vismarc() != nullptr;
  const int before = platform::runtime_load_count();
  run("05042023", [&](FormSession& s) { press_esc(s); });
  ASSERT_NE(loaded_vismarc(), nullptr);
  EXPECT_EQ(platform::runtime_load_count(), before + (loaded_before ? 0 : 1));
  run("05042023", [&](FormSession& s) { press_esc(s); });
  EXPECT_EQ(platform::runtime_load_count(), before + (loaded_before ? 0 : 1));
}

// The runtime's last user but the library lets go: the runtime stays up under
// the library, and so does the dialog kept for its next open.
TEST_F(LibraryTest, TheRuntimeStaysUpUnderTheLoadedLibrary) {
  QPointer<QWidget> first;
  run("05042023", [&](FormSession& s) {
    first = s.window();
    press_esc(s);
  });
  ASSERT_EQ(platform::runtime_load_count(), 2) << "the tests' own load and the library's";
  platform::runtime_unload();
  EXPECT_EQ(platform::runtime_load_count(), 1);
  platform::runtime_load();  // the tests' own again
  QPointer<QWidget> second;
  run("05042023", [&](FormSession& s) {
    second = s.window();
    press_esc(s);
  });
  EXPECT_FALSE(first.isNull()) << "the kept dialog went";
  EXPECT_EQ(second, first) << "the dialog was built anew";
}

}  // namespace
}  // namespace calendar_test
