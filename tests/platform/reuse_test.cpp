// A form is kept, hidden, when it closes, and the next open of its program
// writes the layout onto it again instead of building it: T-PRUEBA opened
// again after an open that changed all it could must be what a new build is,
// to the user and to every handler, and the rules of what is kept hold.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/test_hooks.h"
#include "support/form_driver.h"
#include "tests/platform/form_state.h"
#include "tests/platform/prueba_session.h"
#include "tests/platform/test_program/test_program.h"
#include "vismarc/formrt/runtime.h"

namespace {

using form_test::capture;
using form_test::differences_text;
using form_test::FormReuse;
using form_test::FormSession;
using form_test::FormState;
using prueba::log;

// Another value for every property our classes declare on every object of the
// form, written as a program writes it (through the property's setter): each
// number moved, each flag turned, each colour and text changed, fonts another
// face. The form's own Visible stays, so that the window stays on screen, and
// the objects named in `spared` keep theirs.
void write_every_property(QWidget* window, const std::vector<QString>& spared) {
  std::vector<QObject*> objects{window};
  for (QObject* o : window->findChildren<QObject*>()) objects.push_back(o);
  for (QObject* o : objects) {
    if (std::find(spared.begin(), spared.end(), o->objectName()) != spared.end()) continue;
    const QMetaObject* meta = o->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
      const QMetaProperty p = meta->property(i);
      const std::string_view owner = p.enclosingMetaObject()->className();
      if (!owner.starts_with("platform::detail::") || !p.isWritable()) continue;
      const std::string_view name = p.name();
      if (o == window && name == "Visible") continue;
      const QVariant v = p.read(o);
      switch (v.metaType().id()) {
        case QMetaType::Bool:
          p.write(o, !v.toBool());
          break;
        case QMetaType::Int:
          p.write(o, v.toInt() + 7);
          break;
        case QMetaType::UInt:
          p.write(o, v.toUInt() ^ 0x123456u);
          break;
        default:
          p.write(o, name == "font" || name == "iconfont" || name == "Font"
                         ? QStringLiteral("Tahoma, 11, bold")
                         : v.toString() + QStringLiteral("x"));
          break;
      }
    }
  }
}

QPoint right_arrow(QWidget* bar) {
  return {bar->width() - 3, bar->height() / 2};
}

// Everything an open can leave behind: an edit finished and one in progress
// with its undo history, a scroll step, a check, the pointer over a box, a box
// clicked last, a box still pressed, the timer running, every property
// changed, its own cursor, the window made sizable, moved and resized by the
// window system. It ends without a key, the button still down.
void change_everything(FormSession& s) {
  s.type_text("CAMPO1", "12");
  s.click_at("SCROLL2", right_arrow(s.widget("SCROLL2")));
  s.click("CmCheck1");
  s.enter("Box-G(1)");
  s.click("Box-G(3)");
  s.mouse_down("Box-Uno", QPoint(5, 5));
  write_every_property(s.window(), {"PANEL2", "CAMPO2"});
  s.window()->setProperty("PointerName", QStringLiteral("Cursor1"));
  s.window()->setProperty("MousePointer", 99);
  s.window()->setProperty("WindowFrame", 2);
  // Out of the window, out of the tab chain; the next open has it back.
  s.widget("CAMPO1")->setProperty("Left", 1000);
  s.window()->windowHandle()->setGeometry(QRect(40, 30, 240, 170));
  // Edits after the writes, which would have cleared them: one typed and
  // undone in a box spared the writes, every property as built but its undo
  // history not, and one left unfinished.
  QWindow* handle = s.window()->windowHandle();
  s.window()->setProperty("Enabled", true);
  s.widget("CAMPO3")->setProperty("Visible", true);
  s.widget("CAMPO3")->setProperty("Enabled", true);
  s.window()->activateWindow();
  s.process(5);
  s.widget("CAMPO2")->setFocus();
  s.key(Qt::Key_A, "a");
  QTest::keyClick(handle, Qt::Key_Backspace);
  s.widget("CAMPO3")->setFocus();
  QTest::keyClick(handle, Qt::Key_End);
  QTest::keyClick(handle, Qt::Key_Backspace);
  s.key(Qt::Key_9, "9");
  s.process(5);
  platform::detail::end_form_of(s.window());
}

// What the user alone changes, no program writing a property: an edit
// finished, a scroll step and a check.
void users_input_alone(FormSession& s) {
  s.type_text("CAMPO1", "12");
  s.click_at("SCROLL2", right_arrow(s.widget("SCROLL2")));
  s.click("CmCheck1");
  platform::detail::end_form_of(s.window());
}

// A left button event at the centre of `control`, as Qt delivers it to the
// widget there (the control's own, or the panel or window that draws a box).
void send_mouse(FormSession& s, std::string_view control, QEvent::Type type) {
  const QPoint centre = s.place(control).center();
  QWidget* w = s.window()->childAt(centre);
  if (w == nullptr) w = s.window();
  const QPointF at = w->mapFrom(s.window(), centre);
  QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// What the second open reads and does, the same in both runs compared.
struct Probe {
  FormState at_open;
  FormState after_input;
  PruebaLog log;
  QPointer<QWidget> window;
};

// The release of the button change_everything held, on the pointer's way and
// at the box pressed, a double click on the box clicked last with no click of
// its own before, the pointer onto the box
// it left over, time for the timer, and input to each kind.
void probe(FormSession& s, Probe& out) {
  out.window = s.window();
  out.at_open = capture(s.window());
  s.mouse_up("Box-Uno", QRect(QPoint(), s.place("Box-Uno").size()).center());
  send_mouse(s, "Box-Uno", QEvent::MouseButtonRelease);
  send_mouse(s, "Box-G(3)", QEvent::MouseButtonDblClick);
  send_mouse(s, "Box-G(3)", QEvent::MouseButtonRelease);
  s.enter("Box-G(1)");
  s.leave("Box-G(1)");
  s.process(60);
  s.type_text("CAMPO1", "7");
  s.click("CmCheck1");
  s.click_at("SCROLL2", right_arrow(s.widget("SCROLL2")));
  out.after_input = capture(s.window());
  out.log = log();
  prueba::end_with_esc(s);
}

void close_at_once(FormSession& s) {
  prueba::end_with_esc(s);
}

// Run above a window of the program that ran it, which outlives the form.
void above_another_window(FormSession& s) {
  static QWindow* const owner = [] {
    auto* w = new QWindow;
    w->setObjectName(QStringLiteral("the caller's window"));
    return w;
  }();
  s.window()->windowHandle()->setTransientParent(owner);
  prueba::end_with_esc(s);
}

struct Reopening {
  const char* name;
  const char* first_action;  // T-PRUEBA's FormOpen in the first open
  void (*first)(FormSession&);
  const char* second_action;  // and in the open compared
};

void PrintTo(const Reopening& r, std::ostream* os) {
  *os << r.name;
}

// T-PRUEBA opened, worked on and closed as `r` says, then opened again and
// probed; with reuse on, the second open is the form the first one left.
Probe second_open(bool reuse, const Reopening& r) {
  FormReuse setting(reuse);
  QPointer<QWidget> first;
  prueba::run(r.first_action, [&](FormSession& s) {
    first = s.window();
    r.first(s);
  });
  Probe p;
  prueba::run(r.second_action, [&](FormSession& s) { probe(s, p); });
  EXPECT_EQ(!first.isNull() && p.window == first, reuse)
      << (reuse ? "the second open built its own form" : "the first form was kept");
  return p;
}

class ReuseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_test::ensure_runtime();
    // A blinking cursor would make two pictures of one form differ.
    flash_ = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override {
    QApplication::setCursorFlashTime(flash_);
    EXPECT_TRUE(errors_.empty()) << errors_.joined();
  }

  form_test::ErrorLog errors_;
  int flash_ = 0;
};

class ReopenTest : public ReuseTest, public ::testing::WithParamInterface<Reopening> {};

TEST_P(ReopenTest, IsWhatANewBuildIsToTheUserAndTheHandlers) {
  const Reopening& r = GetParam();
  const Probe fresh = second_open(false, r);
  const Probe reused = second_open(true, r);
  EXPECT_EQ(differences_text(reused.at_open, fresh.at_open), "") << "as opened";
  EXPECT_EQ(differences_text(reused.after_input, fresh.after_input), "") << "after the input";
  // What the handlers saw of the same input.
  const struct {
    const char* name;
    int PruebaLog::*field;
  } counts[] = {
      {"form_open", &PruebaLog::form_open},
      {"form_activate", &PruebaLog::form_activate},
      {"clicks", &PruebaLog::clicks},
      {"dbl_clicks", &PruebaLog::dbl_clicks},
      {"enters", &PruebaLog::enters},
      {"leaves", &PruebaLog::leaves},
      {"text_changes", &PruebaLog::text_changes},
      {"scroll_changes", &PruebaLog::scroll_changes},
      {"check_clicks", &PruebaLog::check_clicks},
      {"timers", &PruebaLog::timers},
      {"key_presses", &PruebaLog::key_presses},
      {"mouse_ups", &PruebaLog::mouse_ups},
  };
  for (const auto& c : counts) EXPECT_EQ(reused.log.*c.field, fresh.log.*c.field) << c.name;
  EXPECT_STREQ(reused.log.click_order, fresh.log.click_order);
  EXPECT_STREQ(reused.log.caption_at_open, fresh.log.caption_at_open);
  EXPECT_STREQ(reused.log.name_at_open, fresh.log.name_at_open);
  EXPECT_EQ(reused.log.face_at_open, fresh.log.face_at_open);
  EXPECT_EQ(reused.log.dbl_clicks, 0) << "the double click paired with a click of the last open";
  EXPECT_EQ(reused.log.clicks, 1) << "the double click's own release, as a first press's, only";
  EXPECT_EQ(reused.log.timers, 0) << "the last open's timer still ran";
}

INSTANTIATE_TEST_SUITE_P(
    Opens, ReopenTest,
    ::testing::Values(Reopening{"AfterAnOpenThatChangedEverything", "TIMER", change_everything, ""},
                      // Opened scaled, then at the designed size again, and the other way.
                      Reopening{"AfterAScaledOpen", "SIZE", change_everything, ""},
                      Reopening{"ScaledAfterADesignedOne", "TIMER", change_everything, "SIZE"},
                      Reopening{"WithTheModulesCursor", "SCROLL", change_everything, "POINTER"},
                      // Nothing done between: at the same scale again.
                      Reopening{"ScaledTwice", "SIZE", close_at_once, "SIZE"},
                      Reopening{"AsItWas", "", close_at_once, ""},
                      Reopening{"AfterTheUsersInputAlone", "", users_input_alone, ""},
                      // What FormOpen reads of a box the last open changed.
                      Reopening{"ReadByItsFormOpen", "", change_everything, "READ"},
                      Reopening{"AfterOneAboveAnotherWindow", "", above_another_window, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One control of each kind with nothing but its place, on a form larger than
// the screen (shown scaled): the next open has nothing of its layout to write
// over what the last one changed, only the defaults.
constexpr char kBareLayout[] = R"(
[Form T-DESNUDO]
Width = 1600
Height = 1200
[Label L]
Left = 10
Top = 10
Width = 60
Height = 20
[TextBox T]
Left = 10
Top = 40
Width = 60
Height = 20
[ScrollBar S]
Left = 10
Top = 70
Width = 60
Height = 20
[CheckBox C]
Left = 10
Top = 100
Width = 60
Height = 20
[Panel P]
Left = 100
Top = 10
Width = 200
Height = 100
[Box B]
Parent = P
Left = 5
Top = 5
Width = 40
Height = 30
[Timer R]
)";

struct BareCase {
  const char* name;
  void (*first)(FormSession&);
};

void PrintTo(const BareCase& c, std::ostream* os) {
  *os << c.name;
}

class BareLayoutTest : public ReuseTest, public ::testing::WithParamInterface<BareCase> {};

FormState bare_second_open(bool reuse, void (*first)(FormSession&)) {
  FormReuse setting(reuse);
  const auto end = [](FormSession& s) { platform::detail::end_form_of(s.window()); };
  form_test::run_layout_with("T-DESNUDO", kBareLayout, [&](FormSession& s) {
    first(s);
    end(s);
  });
  FormState state;
  form_test::run_layout_with("T-DESNUDO", kBareLayout, [&](FormSession& s) {
    state = capture(s.window());
    end(s);
  });
  return state;
}

TEST_P(BareLayoutTest, ComesBackToEveryDefault) {
  const FormState fresh = bare_second_open(false, GetParam().first);
  const FormState reused = bare_second_open(true, GetParam().first);
  EXPECT_EQ(differences_text(reused, fresh), "");
}

INSTANTIATE_TEST_SUITE_P(
    Opens, BareLayoutTest,
    ::testing::Values(BareCase{"AfterEveryPropertyChanged",
                               [](FormSession& s) { write_every_property(s.window(), {}); }},
                      // The thin border's strips, which a window without it never made.
                      BareCase{"AfterABorder",
                               [](FormSession& s) { s.window()->setProperty("WindowFrame", 4); }},
                      BareCase{"AfterNothing", [](FormSession&) {}},
                      BareCase{"AfterTheUsersInput",
                               [](FormSession& s) {
                                 s.type_text("T", "12");
                                 s.click_at("S", right_arrow(s.widget("S")));
                                 s.click("C");
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// A property written on a kept form while it waits for its next open, as a
// tool may write it through the inspection contract: that open is still what
// a new build is.
TEST_F(ReuseTest, WhatIsWrittenWhileAFormIsKeptDoesNotReachItsNextOpen) {
  const auto second = [](bool reuse) -> FormState {
    FormReuse setting(reuse);
    QPointer<QWidget> first;
    prueba::run("", [&](FormSession& s) {
      first = s.window();
      close_at_once(s);
    });
    if (!first.isNull()) {
      for (const char* name : {"SCROLL2", "CAMPO1", "CmCheck1", "Box-Uno"}) {
        QObject* o = first->findChild<QObject*>(QString::fromLatin1(name));
        EXPECT_NE(o, nullptr) << name;
        if (o == nullptr) continue;
        o->setProperty("Left", o->property("Left").toInt() + 9);
        o->setProperty("ToolTipText", QStringLiteral("escrito mientras espera"));
      }
    }
    FormState state;
    prueba::run("", [&](FormSession& s) {
      state = capture(s.window());
      prueba::end_with_esc(s);
    });
    return state;
  };
  const FormState fresh = second(false);
  const FormState reused = second(true);
  EXPECT_EQ(differences_text(reused, fresh), "");
}

// A form open when its program opens again is not the one kept: the inner
// open of NESTED builds its own, and of the two only one is kept.
TEST_F(ReuseTest, AFormStillRunningIsNotTakenAndOneFormIsKept) {
  FormReuse reuse(true);
  QPointer<QWidget> outer, inner;
  prueba::run("NESTED", [&](FormSession& s) {
    outer = s.window();
    form_test::on_next_form("T-PRUEBA", [&](FormSession& in) {
      inner = in.window();
      in.key(Qt::Key_Escape);
    });
    s.click("Box-Uno");
    EXPECT_NE(inner, outer);
    EXPECT_FALSE(inner.isNull()) << "the inner form, closed, is kept";
    prueba::end_with_esc(s);
  });
  EXPECT_TRUE(outer.isNull()) << "a second form of the program was kept";
  QPointer<QWidget> next;
  prueba::run("", [&](FormSession& s) {
    next = s.window();
    prueba::end_with_esc(s);
  });
  EXPECT_EQ(next, inner);
}

// What Qt may still hold of a kept window's last open once it is down, when
// the window system's word of the pointer came late or not at all: the
// window and a control taken for under the pointer, and the native window
// showing the text cursor of the entry field the pointer was last on. The
// next open shows none of it, as a new window would.
TEST_F(ReuseTest, AKeptWindowOpensWithoutThePointerOfItsLastOpen) {
  FormState fresh, reused;
  {
    FormReuse reuse(false);
    prueba::run("", [&](FormSession& s) {
      fresh = capture(s.window());
      prueba::end_with_esc(s);
    });
  }
  FormReuse reuse(true);
  QPointer<QWidget> kept;
  prueba::run("", [&](FormSession& s) {
    kept = s.window();
    // The pointer onto the entry field, whose text cursor Qt shows; then Qt
    // loses its word of it, as when the window system's leave came late.
    s.leave("CAMPO1");
    s.enter("CAMPO1");
    ASSERT_TRUE(s.widget("CAMPO1")->underMouse());
    s.window()->setAttribute(Qt::WA_UnderMouse, false);
    for (QWidget* w : s.window()->findChildren<QWidget*>())
      w->setAttribute(Qt::WA_UnderMouse, false);
    prueba::end_with_esc(s);
  });
  ASSERT_FALSE(kept.isNull());
  kept->setAttribute(Qt::WA_UnderMouse, true);
  QWidget* field = kept->findChild<QWidget*>(QStringLiteral("CAMPO1"));
  ASSERT_NE(field, nullptr);
  field->setAttribute(Qt::WA_UnderMouse, true);
  prueba::run("", [&](FormSession& s) {
    EXPECT_EQ(s.window(), kept);
    reused = capture(s.window());
    prueba::end_with_esc(s);
  });
  EXPECT_EQ(differences_text(reused, fresh), "");
}

// Counts the cursor changes a window is told of while it is hidden, its own
// and its native window's: each is one that Qt passes on to the window
// system at once. (Showing a window with a cursor of its own gives the
// native window that cursor again, whatever the form does.)
class HiddenCursorChanges : public QObject {
 public:
  explicit HiddenCursorChanges(QWidget* window) : window_(window) {
    window->installEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::CursorChange && !window_->isVisible()) ++count;
    return false;
  }

 private:
  QWidget* window_;
};

// The window system keeps a kept window's cursor with it: an open that asks
// for the same pointer again gives the window nothing before it shows, and
// one that asks for none shows the default.
TEST_F(ReuseTest, AKeptWindowIsGivenItsCursorOnlyWhenItIsAnother) {
  FormReuse reuse(true);
  QPointer<QWidget> kept;
  prueba::run("POINTER", [&](FormSession& s) {
    kept = s.window();
    prueba::end_with_esc(s);
  });
  ASSERT_FALSE(kept.isNull());
  HiddenCursorChanges changes(kept);
  prueba::run("POINTER", [&](FormSession& s) {
    EXPECT_EQ(s.window(), kept);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(s.window()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(s.window()->windowHandle()->cursor().shape(), Qt::BitmapCursor);
    prueba::end_with_esc(s);
  });
  prueba::run("", [&](FormSession& s) {
    EXPECT_EQ(s.window(), kept);
    EXPECT_EQ(s.window()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(s.window()->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(s.window()->windowHandle()->cursor().shape(), Qt::ArrowCursor);
    prueba::end_with_esc(s);
  });
}

// The window system's word that a window has the focus may come after that
// window is down again (a form closed as soon as it showed, on a busy
// machine): Qt then activates the hidden kept window, as below, and the show
// of its next open would be no news to Qt, which would give the focus to no
// control. The next open has the focus where a new build has it, whether the
// word came before the last open's controls were put back or after.
TEST_F(ReuseTest, AnActivationThatCameAfterTheLastOpenWasDownIsNoActivationOfTheNext) {
  FormState fresh;
  {
    FormReuse reuse(false);
    prueba::run("", [&](FormSession& s) {
      fresh = capture(s.window());
      prueba::end_with_esc(s);
    });
  }
  ASSERT_NE(form_test::window_fact(fresh, "the window's focus"), "none");
  FormReuse reuse(true);
  for (const bool before_reset : {false, true}) {
    SCOPED_TRACE(before_reset ? "before the controls were put back" : "after");
    QPointer<QWidget> kept;
    prueba::run("", [&](FormSession& s) {
      kept = s.window();
      prueba::end_with_esc(s);
    });
    ASSERT_FALSE(kept.isNull());
    ASSERT_FALSE(kept->isVisible());
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(kept);
    QT_WARNING_POP
    ASSERT_EQ(QApplication::activeWindow(), kept.data());
    // Putting the controls back takes away the focus the activation gave.
    if (QWidget* focus = kept->focusWidget(); before_reset && focus != nullptr) focus->clearFocus();
    FormState reused;
    prueba::run("", [&](FormSession& s) {
      EXPECT_EQ(s.window(), kept);
      reused = capture(s.window());
      prueba::end_with_esc(s);
    });
    EXPECT_EQ(differences_text(reused, fresh), "");
  }
}

// The kept form gave its table back: a handle the program kept of it is
// refused, as for a form destroyed.
TEST_F(ReuseTest, AHandleToTheKeptFormIsRefused) {
  FormReuse reuse(true);
  QPointer<QWidget> window;
  prueba::run("", [&](FormSession& s) {
    window = s.window();
    prueba::end_with_esc(s);
  });
  ASSERT_FALSE(window.isNull());
  ASSERT_FALSE(window->isVisible());
  auto write_kept =
      reinterpret_cast<void (*)()>(prueba::test_library_symbol("prueba_write_kept_form"));
  ASSERT_NE(write_kept, nullptr);
  form_test::ErrorLog refused;
  write_kept();
  ASSERT_EQ(refused.reports().size(), 1u) << refused.joined();
  EXPECT_NE(refused.reports()[0].message.find("form that has closed"), std::string::npos);
  EXPECT_EQ(window->property("Left").toInt(), 0) << "the kept form obeyed";
}

// The runtime's last user going takes the kept forms with it; turning reuse
// off drops them too.
TEST_F(ReuseTest, KeptFormsGoWithTheRuntimeAndWhenReuseIsTurnedOff) {
  FormReuse reuse(true);
  const auto open_and_keep = [] {
    QPointer<QWidget> window;
    prueba::run("", [&](FormSession& s) {
      window = s.window();
      prueba::end_with_esc(s);
    });
    return window;
  };
  QPointer<QWidget> kept = open_and_keep();
  ASSERT_FALSE(kept.isNull());
  platform::runtime_unload();
  EXPECT_TRUE(kept.isNull());
  platform::runtime_load();
  kept = open_and_keep();
  ASSERT_FALSE(kept.isNull());
  { FormReuse off(false); }
  EXPECT_TRUE(kept.isNull());
}

}  // namespace
