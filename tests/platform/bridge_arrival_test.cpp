// What the runtime tells when Qt's accessibility bridge turns active while a
// form's window is already the active one, on T-PRUEBA offscreen: there, Qt
// has no bridge, so the test turns Qt's accessibility on and off itself and
// reads what the runtime tells through its observer.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <ostream>
#include <string>
#include <vector>

#include "base/test_hooks.h"
#include "support/form_driver.h"
#include "tests/platform/prueba_session.h"

namespace {

using form_test::ErrorLog;
using form_test::FormSession;
using prueba::end_with_esc;
using prueba::run;

// One thing told, with the role and the active state its object read as
// while it was being told.
struct Told {
  std::string object;
  int event;
  QAccessible::Role role;
  bool active;
  bool operator==(const Told&) const = default;
};

void PrintTo(const Told& t, std::ostream* os) {
  *os << t.object << " event " << t.event << " role " << t.role << (t.active ? " active" : "");
}

// A listener while it lives; Qt's accessibility is off again at its end.
class Arrivals {
 public:
  Arrivals()
      : previous_(platform::detail::set_accessibility_observer([this](QObject* o, int event) {
          QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(o);
          told_.push_back({o->objectName().toStdString(), event,
                           iface != nullptr ? iface->role() : QAccessible::NoRole,
                           iface != nullptr && iface->state().active});
        })),
        was_listening_(platform::detail::set_assume_listening(true)) {}
  ~Arrivals() {
    QAccessible::setActive(false);
    platform::detail::set_assume_listening(was_listening_);
    platform::detail::set_accessibility_observer(previous_);
  }
  Arrivals(const Arrivals&) = delete;
  Arrivals& operator=(const Arrivals&) = delete;

  std::vector<Told> told() const { return told_; }
  void clear() { told_.clear(); }

 private:
  std::vector<Told> told_;
  platform::detail::AccessibilityObserver previous_;
  bool was_listening_;
};

const int kFocus = QAccessible::Focus;
const int kStateChanged = QAccessible::StateChanged;

void make_active(FormSession& s) {
  s.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(s.window()));
}

// The activation is told as a frame's, the only role whose activation Qt's
// bridge passes on; a dialog again afterwards. Once for each time the bridge
// turns active, and only from the event loop: Qt makes what sends its events
// after it has said so.
TEST(BridgeArrival, TheActiveFormAndItsFocusAreToldOnceEachTimeTheBridgeTurnsActive) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    make_active(s);
    s.widget("CAMPO2")->setFocus();
    s.process();
    Arrivals arrivals;
    const std::vector<Told> expected{{"T-PRUEBA", kStateChanged, QAccessible::Window, true},
                                     {"CAMPO2", kFocus, QAccessible::EditableText, false}};

    QAccessible::setActive(true);
    EXPECT_TRUE(arrivals.told().empty()) << "told before the bridge could send it";
    s.process();
    EXPECT_EQ(arrivals.told(), expected);
    EXPECT_EQ(s.accessible("T-PRUEBA")->role(), QAccessible::Dialog);

    arrivals.clear();
    QAccessible::setActive(true);
    s.process();
    EXPECT_TRUE(arrivals.told().empty()) << "the bridge was active already";

    QAccessible::setActive(false);
    QAccessible::setActive(true);
    s.process();
    EXPECT_EQ(arrivals.told(), expected) << "a bridge that came back hears it anew";
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// In a canvas that draws boxes, the box with the focus is what a screen
// reader is to hear, not the canvas.
TEST(BridgeArrival, TheBoxWithTheFocusIsToldNotItsCanvas) {
  ErrorLog errors;
  run("", [&](FormSession& s) {
    make_active(s);
    ASSERT_TRUE(s.object("Box-G(2)")->setProperty("TabStop", true));
    s.widget("CAMPO2")->setFocus();
    QTest::keyClick(s.window()->windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(s.accessible("Box-G(2)")->state().focused);
    s.process();
    Arrivals arrivals;
    QAccessible::setActive(true);
    s.process();
    std::vector<std::string> focus;
    for (const Told& t : arrivals.told()) {
      if (t.event == kFocus) focus.push_back(t.object);
    }
    EXPECT_EQ(focus, std::vector<std::string>{"Box-G(2)"});
    end_with_esc(s);
  });
  EXPECT_TRUE(errors.empty()) << errors.joined();
}

// Another window of the application active (one of its own, around a dialog
// of ours), when the bridge turns active or before the loop tells: nothing
// of the form is told, which would say it was active when it is not.
TEST(BridgeArrival, NothingIsToldWhileAnotherWindowIsActive) {
  for (const bool before : {true, false}) {
    SCOPED_TRACE(before ? "another window active at the bridge's turn"
                        : "another window active before the loop ran");
    ErrorLog errors;
    run("", [&](FormSession& s) {
      make_active(s);
      QWidget other(s.window(), Qt::Window);
      other.setObjectName("other");
      other.resize(80, 40);
      other.show();
      Arrivals arrivals;
      // At once, as the window system's news of it would be handled
      // between the bridge's turn and the loop's next round.
      const auto activate_other = [&] {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(&other);
        QT_WARNING_POP
        ASSERT_EQ(QApplication::activeWindow(), &other);
      };
      if (before) activate_other();
      QAccessible::setActive(true);
      if (!before) activate_other();
      s.process();
      for (const Told& t : arrivals.told()) {
        EXPECT_FALSE(t.event == kStateChanged && t.object == "T-PRUEBA") << t.object;
        EXPECT_NE(t.object, "CAMPO2");
      }
      other.hide();
      end_with_esc(s);
    });
    EXPECT_TRUE(errors.empty()) << errors.joined();
  }
}

}  // namespace
