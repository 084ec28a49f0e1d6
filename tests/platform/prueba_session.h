#pragma once

// T-PRUEBA run by the runtime's tests: its library loaded by name through
// run_form, its FormOpen steered by the shared item PRUEBA-ACCION, what its
// handlers saw read from the PruebaLog the library exports.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

#include "support/form_driver.h"
#include "tests/platform/test_program/test_program.h"
#include "vismarc/formrt/shared.h"

namespace prueba {

inline constexpr const char* kLibrary = "formrt_test_forms.DLL";
// A symbol the test library exports, from the copy run_form loaded (found by
// its path); nullptr after failing the test.
inline void* test_library_symbol(const char* name) {
  form_test::ensure_runtime();
  const QByteArray path =
      (QCoreApplication::applicationDirPath() + "/libformrt_test_forms.so").toLocal8Bit();
  void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(handle, nullptr) << dlerror();
  void* symbol = handle != nullptr ? dlsym(handle, name) : nullptr;
  EXPECT_NE(symbol, nullptr) << name;
  return symbol;
}

// The log of the loaded test library.
inline PruebaLog& log() {
  static PruebaLog* log = [] {
    auto get = reinterpret_cast<PruebaLog* (*)()>(test_library_symbol("prueba_log"));
    return get ? get() : nullptr;
  }();
  return *log;
}

inline platform::SharedItem g_accion{"PRUEBA-ACCION", 8, ' '};

// Chooses what T-PRUEBA's FormOpen does and clears the log.
inline void set_action(const char* action) {
  g_accion.bind();
  std::memset(g_accion.bytes().data(), ' ', 8);
  std::memcpy(g_accion.bytes().data(), action, std::min<std::size_t>(8, std::strlen(action)));
  log() = PruebaLog{};
}

inline int run(const char* action, form_test::Script script) {
  set_action(action);
  return form_test::run_form_with("T-PRUEBA", kLibrary, std::move(script));
}

// Ends the form with Esc (T-PRUEBA's KeyPress handler calls EndForm on 27).
inline void end_with_esc(form_test::FormSession& s) {
  s.key(Qt::Key_Escape);
}

}  // namespace prueba
