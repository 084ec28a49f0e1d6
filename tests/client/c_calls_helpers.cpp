// What c_calls.c cannot do in C: end every dialog with Esc, as a user would,
// and be a program whose application cannot show widgets.

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "base/test_hooks.h"

extern "C" void close_each_dialog_by_esc(void) {
  platform::detail::set_form_shown_hook([](QWidget* window) {
    if (QWindow* handle = window->windowHandle()) QTest::keyClick(handle, Qt::Key_Escape);
  });
}

extern "C" void make_core_application(void) {
  static int argc = 1;
  static char name[] = "c_calls";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}
