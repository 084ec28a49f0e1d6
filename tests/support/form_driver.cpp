/*
 * Runs a form modally while a test script works on its window. A run queues its script under the
 * program's name, installs a hook that the runtime calls when a form shows, and then blocks in the
 * runtime. The hook takes the first queued script of that name and gives it a FormSession, which
 * finds controls by object name and sends input through the window. The queue is shared by nested
 * runs, so a dialog opened from a handler finds its script the same way. The scoped helpers swap
 * one of the runtime's global services on construction and put the old one back on destruction, so
 * overlapping ones must end in reverse order.
 */
#include "form_driver.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>

#include "base/test_hooks.h"

namespace form_test {

namespace {

QApplication* g_app = nullptr;

// One queued script and the program name it waits for; the name is matched exactly.
struct Pending {
  std::string program;
  Script script;
};

// Scripts waiting for forms to open, in order; each form runs the first that names it.
struct Driver {
  std::deque<Pending> pending;
  int runs = 0;  // run_form_with / run_main_form_with calls in progress
};

// Built on first use, so a test may queue scripts before any run has started.
Driver& driver() {
  static Driver d;
  return d;
}

// The centre in the control's own pixels, not the window's: only the size of `place` counts. A
// 10x10 control gives (4,4), since QRect's last pixel is 9 and the half is rounded down.
QPoint centre_of(const QRect& place) {
  return QRect(QPoint(), place.size()).center();
}

// Runs `script` on the form of `window`; closes a form the script left open.
void run_script(QWidget* window, const Script& script) {
  // Waits up to two seconds. A window that is not exposed fails the test, but the script still
  // runs, so the form still gets closed below.
  if (!QTest::qWaitForWindowExposed(window, 2000)) {
    ADD_FAILURE() << "the form's window was not exposed";
  }
  FormSession session(window);
  // The hook is called from inside the running form, so an exception is turned into a test failure
  // here instead of unwinding through the runtime and Qt's event loop.
  try {
    script(session);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "exception in a form script: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "exception in a form script";
  }
  if (platform::detail::form_open(window)) {
    ADD_FAILURE() << "form " << platform::detail::program_of(window)
                  << " still open when its script returned; closing it";
    platform::detail::end_form_of(window);
  }
}

void on_form_shown(QWidget* window) {
  const std::string program = platform::detail::program_of(window);
  auto& pending = driver().pending;
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->program != program) continue;
    // Taken out of the queue before it runs: the script may open further forms, which change the
    // deque and would invalidate `it`, and a nested form of the same program must not find this
    // script again.
    Script script = std::move(it->script);
    pending.erase(it);
    run_script(window, script);
    return;
  }
  // A form nobody scripted would wait for input forever: fail and close it.
  ADD_FAILURE() << "form " << program << " opened with no script waiting for it; closing it";
  platform::detail::end_form_of(window);
}

// Keeps the hook installed while any run is in progress. Runs nest when a script starts another,
// so only the step from 0 to 1 installs it and only the step from 1 to 0 restores the previous
// one; an inner run ending leaves the outer run's hook in place.
class HookScope {
 public:
  HookScope() {
    if (depth_++ == 0) previous_ = platform::detail::set_form_shown_hook(&on_form_shown);
  }
  ~HookScope() {
    if (--depth_ == 0) platform::detail::set_form_shown_hook(std::move(previous_));
  }

 private:
  static inline int depth_ = 0;
  static inline platform::detail::FormShownHook previous_;
};

// Shared by all the run functions. `run` blocks until the form has ended, and the script is called
// from within it by way of on_form_shown.
int run_scripted(std::string_view program, Script script, const std::function<int()>& run) {
  ensure_runtime();
  HookScope hook;
  auto& pending = driver().pending;
  // Goes to the front so that the form started here gets this script even if on_next_form has
  // already queued one for the same program.
  pending.push_front({std::string(program), std::move(script)});
  ++driver().runs;
  const int rc = run();
  --driver().runs;
  // A script that never ran (the form did not open, or ended in FormOpen) is
  // dropped; when the outermost run ends, so are the dialogs' scripts left over.
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    if (it->program == program) {
      pending.erase(it);
      break;
    }
  }
  if (driver().runs == 0) pending.clear();
  return rc;
}

}  // namespace

void ensure_runtime() {
  if (QCoreApplication::instance() == nullptr) {
    // Must come before the QApplication, which picks its platform plugin when constructed. A value
    // already in the environment is kept, so the tests can also be run on a real display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals of this call.
    static int argc = 1;
    static char name[] = "form_tests";
    static char* argv[] = {name, nullptr};
    g_app = new QApplication(argc, argv);
  }
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    platform::runtime_load();
  }
}

// Goes to the back, so several scripts for one program are used in the order they were queued.
void on_next_form(std::string_view program, Script script) {
  driver().pending.push_back({std::string(program), std::move(script)});
}

// --- FormSession

FormSession::FormSession(QWidget* window) : window_(window) {}

QObject* FormSession::object(std::string_view name) const {
  const QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  if (window_ == nullptr) {
    ADD_FAILURE() << "no window";
    return nullptr;
  }
  // findChild looks only at descendants, so the window's own name has to be compared separately.
  if (window_->objectName() == n) return window_;
  QObject* o = window_->findChild<QObject*>(n);
  if (o == nullptr) ADD_FAILURE() << "no control named " << name;
  return o;
}

QWidget* FormSession::widget(std::string_view name) const {
  QObject* o = object(name);
  if (o == nullptr) return nullptr;
  if (!o->isWidgetType()) {
    ADD_FAILURE() << "control " << name << " has no widget of its own";
    return nullptr;
  }
  return static_cast<QWidget*>(o);
}

QRect FormSession::place(std::string_view name) const {
  QObject* o = object(name);
  if (o == nullptr) return {};
  if (o->isWidgetType()) {
    auto* w = static_cast<QWidget*>(o);
    // mapTo adds up the offsets of the parents in between, so a control nested in panels still
    // gets window coordinates. The window itself starts at (0,0) wherever it is on the screen.
    return w == window_ ? window_->rect() : QRect(w->mapTo(window_, QPoint(0, 0)), w->size());
  }
  // A control without a widget supplies its own rectangle, which is used as it stands, with no
  // mapping through its parent.
  const QVariant geometry = o->property("geometry");
  if (!geometry.isValid()) ADD_FAILURE() << "control " << name << " has no geometry";
  return geometry.toRect();
}

QVariant FormSession::property(std::string_view control, const char* property) const {
  QObject* w = object(control);
  if (w == nullptr) return {};
  QVariant v = w->property(property);
  if (!v.isValid()) ADD_FAILURE() << "control " << control << " has no property " << property;
  return v;
}

std::string FormSession::text(std::string_view control, const char* property) const {
  return this->property(control, property).toString().toStdString();
}

std::int64_t FormSession::number(std::string_view control, const char* property) const {
  const QVariant v = this->property(control, property);
  // A text property may be padded, so "  42 " reads as 42. Text that is not a whole number fails
  // the test and gives 0.
  if (v.metaType().id() == QMetaType::QString) {
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok) {
      ADD_FAILURE() << control << "." << property
                    << " is not a number: " << v.toString().toStdString();
    }
    return n;
  }
  // Widened as unsigned, so 4294967295 stays positive instead of turning into -1.
  if (v.metaType().id() == QMetaType::UInt) return static_cast<std::int64_t>(v.toUInt());
  return v.toLongLong();
}

bool FormSession::flag(std::string_view control, const char* property) const {
  return this->property(control, property).toBool();
}

bool FormSession::visible(std::string_view control) const {
  return flag(control, "Visible");
}

bool FormSession::shown(std::string_view control) const {
  QObject* o = object(control);
  if (o == nullptr) return false;
  if (o->isWidgetType()) return static_cast<QWidget*>(o)->isVisible();
  // An object without a widget cannot be asked isVisible(), so the answer combines its parent's
  // visibility with its own Visible property. One whose parent is not a widget counts as not
  // shown.
  const auto* panel = qobject_cast<QWidget*>(o->parent());
  return panel != nullptr && panel->isVisible() && o->property("Visible").toBool();
}

// Input goes in through the window (QPA events), as a person's would: Qt routes
// it to the widget under the pointer, with enter and leave, grabs and double
// clicks made as for real input.
namespace {
// A QWidget has no QWindow until its native window has been created; the callers send no input
// when this gives null.
QWindow* handle_of(QWidget* window) {
  QWindow* h = window->windowHandle();
  if (h == nullptr) ADD_FAILURE() << "the form's window is not on screen";
  return h;
}
}  // namespace

void FormSession::click(std::string_view control) {
  if (object(control) != nullptr) click_at(control, centre_of(place(control)));
}

void FormSession::click_at(std::string_view control, QPoint at, Qt::MouseButton button) {
  // The lookup comes first so that a missing control is reported once: place() would look it up
  // and fail again.
  const bool found = object(control) != nullptr;
  const QRect r = found ? place(control) : QRect();
  QWindow* h = handle_of(window_);
  // `at` is relative to the control. With the control at (40,20), a click at (3,5) goes to (43,25)
  // in the window, and Qt decides which widget receives it.
  if (found && h != nullptr) QTest::mouseClick(h, button, {}, r.topLeft() + at);
}

void FormSession::double_click(std::string_view control) {
  const bool found = object(control) != nullptr;
  const QRect r = found ? place(control) : QRect();
  QWindow* h = handle_of(window_);
  if (found && h != nullptr) {
    QTest::mouseDClick(h, Qt::LeftButton, {}, r.topLeft() + centre_of(r));
  }
}

void FormSession::mouse_down(std::string_view control, QPoint at, Qt::MouseButton button) {
  const bool found = object(control) != nullptr;
  const QRect r = found ? place(control) : QRect();
  QWindow* h = handle_of(window_);
  if (found && h != nullptr) QTest::mousePress(h, button, {}, r.topLeft() + at);
}

void FormSession::mouse_move(std::string_view control, QPoint at) {
  // QTest keeps the buttons pressed by mouse_down and sends them with the move.
  const bool found = object(control) != nullptr;
  const QRect r = found ? place(control) : QRect();
  QWindow* h = handle_of(window_);
  if (found && h != nullptr) QTest::mouseMove(h, r.topLeft() + at);
}

void FormSession::mouse_up(std::string_view control, QPoint at, Qt::MouseButton button) {
  const bool found = object(control) != nullptr;
  const QRect r = found ? place(control) : QRect();
  QWindow* h = handle_of(window_);
  if (found && h != nullptr) QTest::mouseRelease(h, button, {}, r.topLeft() + at);
}

void FormSession::enter(std::string_view control) {
  const bool found = object(control) != nullptr;
  const QRect r = found ? place(control) : QRect();
  QWindow* h = handle_of(window_);
  if (found && h != nullptr) QTest::mouseMove(h, r.topLeft() + centre_of(r));
}

void FormSession::leave(std::string_view control) {
  QObject* o = object(control);
  const QRect r = place(control);
  QWindow* h = handle_of(window_);
  if (o == nullptr || h == nullptr) return;
  QWidget* w = o->isWidgetType() ? static_cast<QWidget*>(o) : nullptr;
  // Move the pointer to a spot of the window outside the control.
  const QPoint candidates[] = {{r.left() - 3, r.center().y()},
                               {r.right() + 3, r.center().y()},
                               {r.center().x(), r.top() - 3},
                               {r.center().x(), r.bottom() + 3},
                               {1, 1},
                               {window_->width() - 2, window_->height() - 2}};
  // Takes the first spot that is inside the window and outside the control. For a control at the
  // window's left edge, left - 3 is negative, so the spot to its right is tried next. A spot where
  // childAt finds the control or one of its children is passed over too.
  for (const QPoint& p : candidates) {
    if (!window_->rect().contains(p) || r.contains(p)) continue;
    QWidget* under = window_->childAt(p);
    if (w != nullptr && (under == w || (under != nullptr && w->isAncestorOf(under)))) continue;
    QTest::mouseMove(h, p);
    return;
  }
  if (w == nullptr) {
    ADD_FAILURE() << "no spot of the window outside " << control;
    return;
  }
  // Reached when the control leaves no free spot, such as the window itself or a widget that fills
  // it. The event is delivered directly, and the pointer does not move.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
}

void FormSession::key(int qt_key, std::string_view text) {
  QWindow* h = handle_of(window_);
  if (h == nullptr) return;
  const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (t.isEmpty()) {
    QTest::keyClick(h, static_cast<Qt::Key>(qt_key));
  } else {
    // The given text goes with both the press and the release, without modifiers.
    QTest::sendKeyEvent(QTest::Press, h, static_cast<Qt::Key>(qt_key), t, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, h, static_cast<Qt::Key>(qt_key), t, Qt::NoModifier);
  }
}

void FormSession::key(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (QWindow* h = handle_of(window_)) QTest::keyClick(h, static_cast<Qt::Key>(qt_key), modifiers);
}

namespace {
int answers_nothing(platform::ObjectTable*, std::int32_t, std::int32_t, platform::EventArgs*) {
  return 0;
}
}  // namespace

// The resource only points at `name` and `layout_text`. Both outlive the run because the call
// below returns after the form has ended.
int run_layout_with(std::string_view program, std::string_view layout_text, Script script) {
  const std::string name(program);
  const platform::Resource layout{
      name.c_str(), reinterpret_cast<const unsigned char*>(layout_text.data()), layout_text.size()};
  const platform::ResourceTable resources{&layout, 1};
  return run_main_form_with(program, answers_nothing, resources, std::move(script));
}

QAccessibleInterface* FormSession::accessible(std::string_view control) const {
  QObject* w = object(control);
  QAccessibleInterface* a = w != nullptr ? QAccessible::queryAccessibleInterface(w) : nullptr;
  if (w != nullptr && a == nullptr) ADD_FAILURE() << "no accessible interface for " << control;
  return a;
}

// Null, or an object without an action interface, gives an empty list, the same as an object that
// offers no actions.
std::vector<std::string> action_names(QAccessibleInterface* accessible) {
  std::vector<std::string> names;
  if (QAccessibleActionInterface* actions =
          accessible != nullptr ? accessible->actionInterface() : nullptr) {
    for (const QString& name : actions->actionNames()) names.push_back(name.toStdString());
  }
  return names;
}

// GoogleTest finds this by argument-dependent lookup and uses it to show a table row by its
// control's name.
void PrintTo(const AccessibleReading& r, std::ostream* os) {
  *os << r.control;
}

// The observer is installed before listening is switched on, so no event of the listening period
// is missed. It captures `this`, so the object must stay where it was built.
ListeningReader::ListeningReader()
    : previous_(platform::detail::set_accessibility_observer([this](QObject* o, int event) {
        told_.emplace_back(o->objectName().toStdString(), event);
      })),
      was_listening_(platform::detail::set_assume_listening(true)) {}

ListeningReader::~ListeningReader() {
  // Listening is set back first, while this observer is still in place, then the earlier observer
  // returns.
  platform::detail::set_assume_listening(was_listening_);
  platform::detail::set_accessibility_observer(previous_);
}

int ListeningReader::count(std::string_view object, QAccessible::Event event) const {
  return static_cast<int>(std::count(told_.begin(), told_.end(),
                                     std::pair{std::string(object), static_cast<int>(event)}));
}

void expect_reading(FormSession& s, const AccessibleReading& r) {
  SCOPED_TRACE(r.control);
  QAccessibleInterface* a = s.accessible(r.control);
  // Leaves the function on null, because the checks below dereference `a`. Those use EXPECT so
  // that one run reports every difference.
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), r.role);
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), r.name);
  EXPECT_EQ(a->text(QAccessible::Description).toStdString(), r.description);
  EXPECT_EQ(action_names(a), r.actions);
}

void FormSession::request_close() {
  if (QWindow* h = handle_of(window_)) h->close();
}

void FormSession::type_text(std::string_view control, std::string_view text) {
  QWidget* w = widget(control);
  QWindow* h = handle_of(window_);
  if (w == nullptr || h == nullptr) return;
  window_->activateWindow();
  // Keys are sent to the window and Qt passes them to the focused widget, so focus must be set
  // before typing.
  w->setFocus(Qt::MouseFocusReason);
  // The first typed character then replaces the old content. With an empty `text` nothing is
  // replaced and only Return is sent.
  if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  for (char c : text) QTest::keyClick(h, c);
  QTest::keyClick(h, Qt::Key_Return);
}

void FormSession::raise(std::string_view control, platform::Event event, platform::EventArgs args) {
  if (!platform::detail::raise_event(window_, control, event, args)) {
    ADD_FAILURE() << "cannot raise event " << int(event) << " of " << control
                  << " (form closed or no such control)";
  }
}

void FormSession::process(int ms) {
  // One pass before the wait and one after it, so that events posted by the first pass or during
  // the wait are handled before returning.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (ms > 0) QTest::qWait(ms);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool FormSession::open() const {
  return platform::detail::form_open(window_);
}

platform::EventArgs element_args(std::string_view control) {
  platform::EventArgs args;
  const std::size_t open = control.find('(');
  // stoi stops at the closing parenthesis: for "Box-F1(12)" it reads "12)" and gives 12. Without a
  // parenthesis the index keeps its default.
  if (open != std::string_view::npos) args.index = std::stoi(std::string(control.substr(open + 1)));
  return args;
}

// --- Runs

int run_form_with(std::string_view program, std::string_view library, Script script) {
  // Copies owned by this frame; the lambda may capture them by reference because run_scripted
  // calls it before returning.
  const std::string p(program), l(library);
  return run_scripted(program, std::move(script), [&] { return platform::run_form(p, l); });
}

int run_form_with(std::string_view program, std::string_view library, int& result, Script script) {
  const std::string p(program), l(library);
  return run_scripted(program, std::move(script), [&] { return platform::run_form(p, l, result); });
}

int run_main_form_with(std::string_view program, platform::ProgramEntry entry,
                       const platform::ResourceTable& resources, Script script) {
  const std::string p(program);
  return run_scripted(program, std::move(script),
                      [&] { return platform::run_main_form(p, entry, resources); });
}

// --- ErrorLog

ErrorLog::ErrorLog() {
  // The sink appends to this object's list through `this`, so the destructor has to take it out
  // before the list goes away.
  previous_ =
      platform::set_error_sink([this](const platform::ErrorReport& r) { reports_.push_back(r); });
}

ErrorLog::~ErrorLog() {
  platform::set_error_sink(std::move(previous_));
}

std::string ErrorLog::joined() const {
  std::string out;
  for (const auto& r : reports_) out += r.text + "\n";
  return out;
}

// --- FixedClock

struct FixedClock::State {
  // Kept apart from the clock's functions, which hold a pointer to it, so later calls of set() and
  // fail_* change what an already installed clock answers.
  std::int32_t today, time, weekday;
  bool fail_time = false, fail_weekday = false;
};

FixedClock::FixedClock(std::int32_t yyyymmdd, std::int32_t hhmmsscc, std::int32_t weekday)
    : state_(new State{yyyymmdd, hhmmsscc, weekday}) {
  State* s = state_;
  platform::Clock c;
  c.today = [s]() -> std::optional<std::int32_t> { return s->today; };
  c.time_of_day = [s]() -> std::optional<std::int32_t> {
    if (s->fail_time) return std::nullopt;
    return s->time;
  };
  c.weekday = [s]() -> std::optional<std::int32_t> {
    if (s->fail_weekday) return std::nullopt;
    return s->weekday;
  };
  previous_ = platform::set_clock(std::move(c));
}

FixedClock::~FixedClock() {
  // The old clock goes back before the state is deleted, since the installed functions still point
  // at it.
  platform::set_clock(std::move(previous_));
  delete state_;
}

// Leaves the fail flags alone: a service told to fail goes on giving nothing until its flag is
// cleared.
void FixedClock::set(std::int32_t yyyymmdd, std::int32_t hhmmsscc, std::int32_t weekday) {
  state_->today = yyyymmdd;
  state_->time = hhmmsscc;
  state_->weekday = weekday;
}

void FixedClock::fail_time(bool fail) {
  state_->fail_time = fail;
}
void FixedClock::fail_weekday(bool fail) {
  state_->fail_weekday = fail;
}

}  // namespace form_test
