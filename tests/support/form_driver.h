#pragma once

// Drives a form program through the real runtime in tests: runs it with
// run_form() (or run_main_form()), lets a script act on the open window with
// real input or raised events, and collects the run-time error reports.
//
//   ErrorLog errors;                        // collects reports while alive
//   FixedClock clock{20230405, 9050700, 3}; // replaces the clock while alive
//   int rc = run_form_with("F-CALENDARIO", "Vismarc.DLL", [&](FormSession& s) {
//     EXPECT_EQ(s.text("Box-Info", "caption"), "Abril de 2023");
//     s.double_click("Box-F2(3)");          // real mouse input; ends the dialog
//   });
//
// The script runs once the form is on screen (after FormOpen). If the form is
// still open when the script returns, the session fails the test and closes
// the form, so a broken program cannot hang the suite.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <QAccessible>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>

#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"

class QWidget;

namespace form_test {

// Makes sure a QApplication and the runtime exist (offscreen in tests).
void ensure_runtime();

class FormSession {
 public:
  explicit FormSession(QWidget* window);

  QWidget* window() const { return window_; }
  // The control whose object name is `name` ("Box-F1(3)", "CAMPO3"); fails
  // the test and returns nullptr when there is none. A Box drawn by its panel
  // is an object without a widget.
  QObject* object(std::string_view name) const;
  // The same for a control with a widget of its own.
  QWidget* widget(std::string_view name) const;
  // Where the control is, in the window's coordinates (a widget's place, or
  // the `geometry` of a control without one); empty after failing the test.
  QRect place(std::string_view name) const;

  // Runtime properties as the widgets expose them.
  QVariant property(std::string_view control, const char* property) const;
  std::string text(std::string_view control, const char* property) const;
  std::int64_t number(std::string_view control, const char* property) const;
  bool flag(std::string_view control, const char* property) const;
  bool visible(std::string_view control) const;  // the Visible property
  // Whether the user can see it: a widget shown with all its ancestors, or a
  // box whose panel shows and whose Visible holds.
  bool shown(std::string_view control) const;

  // What assistive technology reads of the control (Qt's accessibility), or
  // nullptr after failing the test.
  QAccessibleInterface* accessible(std::string_view control) const;

  // Real input: mouse at the centre of the control (or `at`, in its own pixels).
  void click(std::string_view control);
  void click_at(std::string_view control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  void double_click(std::string_view control);
  void mouse_down(std::string_view control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  // Moves with the buttons that mouse_down pressed and mouse_up has not released.
  void mouse_move(std::string_view control, QPoint at);
  void mouse_up(std::string_view control, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  void enter(std::string_view control);  // the pointer enters / leaves the control
  void leave(std::string_view control);
  void key(int qt_key, std::string_view text = {});       // to the focused widget
  void key(int qt_key, Qt::KeyboardModifiers modifiers);  // with modifiers held
  // The window system asks the window to close (a window manager's Alt+F4):
  // QWindow::close(), which reaches the form through Qt's close event path.
  void request_close();
  void type_text(std::string_view control,
                 std::string_view text);  // focus, select all, type, Enter

  // Raises an event as the runtime does for real input, straight into the
  // program's entry (for events that input cannot make exactly, e.g. a Timer).
  // The arguments are taken as given: element_args() fills in a group's index.
  void raise(std::string_view control, platform::Event event, platform::EventArgs args = {});

  // Lets queued events run (paints, timers due); ms of real time at most.
  void process(int ms = 0);
  bool open() const;  // the form has not ended yet

 private:
  QWidget* window_;
};

// The arguments the runtime gives an event of `control`: args.index is the
// element of a group member ("BoxMeses(4)" gives 4), 0 for any other control.
platform::EventArgs element_args(std::string_view control);

// The names of the actions an accessible object offers, in order.
std::vector<std::string> action_names(QAccessibleInterface* accessible);

// A screen reader listening, as the runtime sees it, while the object lives
// (Qt's own accessibility is never active offscreen): what the runtime tells
// assistive technology is kept, by object name and Qt event, in order.
class ListeningReader {
 public:
  ListeningReader();
  ~ListeningReader();
  ListeningReader(const ListeningReader&) = delete;
  ListeningReader& operator=(const ListeningReader&) = delete;

  int count(std::string_view object, QAccessible::Event event) const;
  bool told(std::string_view object, QAccessible::Event event) const {
    return count(object, event) > 0;
  }
  const std::vector<std::pair<std::string, int>>& all() const { return told_; }
  void clear() { told_.clear(); }

 private:
  std::vector<std::pair<std::string, int>> told_;
  std::function<void(QObject*, int)> previous_;
  bool was_listening_ = false;
};

// What assistive technology must read of one control: a row of a table.
struct AccessibleReading {
  const char* control;
  QAccessible::Role role;
  const char* name;
  const char* description;
  std::vector<std::string> actions;
};
void PrintTo(const AccessibleReading& r, std::ostream* os);
// Checks the control's role, name, description and actions against `r`.
void expect_reading(FormSession& s, const AccessibleReading& r);

using Script = std::function<void(FormSession&)>;

// Runs `program` of `library` modally through platform::run_form; `script` runs
// when its window is shown. Returns run_form's result.
int run_form_with(std::string_view program, std::string_view library, Script script);
// The same, with what the form ended with in `result` (run_form's result).
int run_form_with(std::string_view program, std::string_view library, int& result, Script script);

// The same for a program linked into the test (a main form).
int run_main_form_with(std::string_view program, platform::ProgramEntry entry,
                       const platform::ResourceTable& resources, Script script);

// The same for a layout given as text, run as the main form of a program that
// answers no event: for what the runtime itself does with a layout.
int run_layout_with(std::string_view program, std::string_view layout_text, Script script);

// A script for the next form of `program` that opens while a session runs (a
// dialog that the form under test runs from a handler; the call that opened it
// returns when the dialog has ended). A form that opens with no script waiting
// for it fails the test and is closed, so that nothing waits for input forever;
// scripts still waiting when the outermost run ends are dropped.
void on_next_form(std::string_view program, Script script);

// Collects every run-time error report while alive.
class ErrorLog {
 public:
  ErrorLog();
  ~ErrorLog();
  const std::vector<platform::ErrorReport>& reports() const { return reports_; }
  bool empty() const { return reports_.empty(); }
  std::string joined() const;  // all report lines, for assertion messages

 private:
  std::vector<platform::ErrorReport> reports_;
  platform::ErrorSink previous_;
};

// Replaces the runtime's clock while alive. Setters change what it answers;
// `fail_*` make a service give nothing.
class FixedClock {
 public:
  FixedClock(std::int32_t yyyymmdd, std::int32_t hhmmsscc, std::int32_t weekday);
  ~FixedClock();
  void set(std::int32_t yyyymmdd, std::int32_t hhmmsscc, std::int32_t weekday);
  void fail_time(bool fail);
  void fail_weekday(bool fail);

 private:
  struct State;
  State* state_;
  platform::Clock previous_;
};

}  // namespace form_test
