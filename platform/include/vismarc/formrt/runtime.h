#pragma once

// The form runtime as a whole: starting and stopping it, running a program's
// main form, the run-time error report, the clock service, and the functions a
// form library forwards its module exports to.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vismarc/formrt/export.h"
#include "vismarc/formrt/form.h"
#include "vismarc/formrt/resources.h"

namespace platform {

// The entry of a form program (see FORMRT_PROGRAM_ENTRY in vismarc/formrt/program.h).
using ProgramEntry = int (*)(ObjectTable* objects, std::int32_t object_id, std::int32_t event_id,
                             EventArgs* args);

// --- Start and stop.
//
// runtime_load() counts one user of the runtime and, for the first, sets up the
// user-interface (a QApplication, when the process has none; a process may make
// its own first). runtime_unload() drops the count and, when none remains, ends
// the forms still open and deletes the application the runtime made. Form
// libraries are never unloaded before the process ends. A program marks itself
// as the main one (set_main_program) before it runs its main form; failures
// outside any handler are reported under that name.
FORMRT_API void runtime_load();
// For a program's main(): runtime_load(), the application made with the
// program's command line, from which Qt takes its own options (-platform
// offscreen, -display :1, ...) and removes them, leaving the program's.
FORMRT_API void runtime_start(int& argc, char** argv);
// Why the user interface could not start with this command line and
// environment, as one sentence that says what to do; empty when it can (or
// may). A local X display (":1") whose server no socket answers counts as
// none; a remote one that refuses shows only when it is opened.
// The window system is picked as Qt picks it: -platform, QT_QPA_PLATFORM,
// else X11 or Wayland by DISPLAY and WAYLAND_DISPLAY.
FORMRT_API std::string display_problem(int argc, const char* const* argv);

// A program's command line read as Qt reads its own: options with one dash
// or two ("-platform offscreen", "--keyboard"), Qt's own options (-platform,
// -display, -style, ...) taken and left for the runtime's application, and
// the program's `flags` (names without dashes) plus "help"/"h" and "version".
// `wrong` names the first unknown option or stray argument ("Unknown option
// 'bogus'."); empty when the line is right.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::vector<std::string> set;  // the program's flags given, by name
  std::string wrong;
};
FORMRT_API CommandLine read_command_line(int argc, const char* const* argv,
                                         const std::vector<std::string>& flags);
FORMRT_API void runtime_unload();
FORMRT_API int runtime_load_count() noexcept;  // loads not yet matched by an unload

// For a library that calls dialogs on behalf of an application: one load
// held for the life of the application the forms run in, so that every call
// after the first finds the forms kept and the caches warm. It ends with that
// application when the application is the caller's, or with
// runtime_release_hold(), which also deletes the application the runtime
// made when no other program's load remains (a form library's does not keep
// it then). Holding twice holds once.
FORMRT_API void runtime_hold();
FORMRT_API void runtime_release_hold();
FORMRT_API bool runtime_held() noexcept;

// Why a form cannot be run from this thread now, before anything is tried:
// no display, no platform plugin for it, an application that cannot show
// widgets (a QCoreApplication or QGuiApplication), or a thread other than the
// one that runs the application's event loop. The message says what to do.
struct UiProblem {
  enum Kind { none, cannot_start, wrong_thread };
  Kind kind = none;
  std::string message;
};
FORMRT_API UiProblem user_interface_problem();
// A form library's own load of the runtime, counted on its process attach and
// dropped on its detach (Vismarc's constructor and destructor). While one is
// counted, runtime_unload() never shuts the runtime down under the library;
// runtime_release_hold(), the application's own word that it is done, and
// the end of the caller's application still end the session.
// The loader runs both with its lock held, so the attach sets nothing up (the
// first form run does) and the detach shuts nothing down, not even for the
// last load: at the end of the process the libraries detach after the static
// objects of Qt and of the runtime have gone.
FORMRT_API void runtime_load_by_library() noexcept;
FORMRT_API void runtime_unload_by_library() noexcept;
FORMRT_API void set_main_program(std::string_view name);

// Runs a program linked into the executable as the application's main form: its
// layout and cursors come from `resources` (the executable's own table). Returns
// when the form has called end_form() or its window was closed; 0, or non-zero
// after reporting why the form could not open.
FORMRT_API int run_main_form(std::string_view program, ProgramEntry entry,
                             const ResourceTable& resources, Where where = Where::current());

// --- The run-time error report.

struct ErrorReport {
  std::string program;  // the program whose call failed ("F-CALENDARIO"), or the caller's
  std::string file;     // source file and line of the failing statement
  std::uint32_t line = 0;
  std::string message;  // what failed, e.g. unknown property "captoin" of Box-Info
  std::string text;     // the one line written to the report
};

// Every failing runtime call ends here, as one line
//   <program>: <file>:<line>: <message>
//   F-CALENDARIO: calendar/open.cpp:42: unknown property "captoin" of Box-Info
// The program is the one whose handler is running (the innermost, when a
// handler runs a form that runs another); outside handlers the main program.
// The file is given below the project's root where it lies in it. A layout
// refused names the layout, its line and its entry in the message:
//   layout "F-MESES", line 12, [Box Box-AA]: unknown property "captoin"
// By default each report is written to standard error; a sink replaces that
// (tests collect the reports). Returns the previous sink; an empty function
// restores the default.
using ErrorSink = std::function<void(const ErrorReport&)>;
FORMRT_API ErrorSink set_error_sink(ErrorSink sink);

// Reports a failure on behalf of a program (for the dispatch of vismarc/formrt/program.h).
FORMRT_API void report_failure(std::string_view program, std::string_view message,
                               Where where = Where::current());

// --- The clock service.
//
// today: YYYYMMDD as a number (20230405); time_of_day: HHMMSSCC (09050700);
// weekday: 1 Monday to 7 Sunday. Each may give nothing, as an operating system's
// clock may fail; the defaults read the local clock and never fail.
struct Clock {
  std::function<std::optional<std::int32_t>()> today;
  std::function<std::optional<std::int32_t>()> time_of_day;
  std::function<std::optional<std::int32_t>()> weekday;
};

FORMRT_API std::optional<std::int32_t> clock_today();
FORMRT_API std::optional<std::int32_t> clock_time_of_day();
FORMRT_API std::optional<std::int32_t> clock_weekday();

// Replaces the clock (members left empty keep the system's); returns the previous
// one. A default-constructed Clock restores the system clock.
FORMRT_API Clock set_clock(Clock clock);

// --- Module exports of a form library.
//
// A form library counts itself with the runtime when it is loaded and unloaded
// (module_attach / module_detach count record.attach_count; its load of the
// runtime is runtime_load_by_library's) and forwards its registration exports
// here. Nothing is
// registered on this platform: the functions answer as a library with no
// classes would: get_class_object(_by_name) kClassNotAvailable with *object
// nullptr; can_unload_now kFalse while the module is attached or a form of it
// (by record.name, the library's name) is open, else kOk; register and
// unregister kOk.
using ModuleHandle = void*;
struct ModuleRecord {
  const char* name;           // "Vismarc"
  std::int32_t attach_count;  // kept by the runtime
};

// The module (a form library, or the program itself) whose code or data holds
// `address`: its handle, the address it is loaded at; nullptr when no module
// holds it. A library passes the address of something of its own.
FORMRT_API ModuleHandle module_of(const void* address) noexcept;

FORMRT_API void module_attach(ModuleHandle module, ModuleRecord& record);
FORMRT_API void module_detach(ModuleHandle module, ModuleRecord& record);

// Result codes, as the registration functions of the host platform return them.
inline constexpr long kOk = 0;
inline constexpr long kFalse = 1;
inline constexpr long kClassNotAvailable = static_cast<long>(0x80040111u);

FORMRT_API long module_get_class_object(ModuleHandle module, ModuleRecord& record,
                                        const void* class_id, const void* interface_id,
                                        void** object);
FORMRT_API long module_can_unload_now(ModuleHandle module, ModuleRecord& record);
FORMRT_API long module_register_server(ModuleHandle module, ModuleRecord& record);
FORMRT_API long module_unregister_server(ModuleHandle module, ModuleRecord& record);
FORMRT_API long module_get_class_object_by_name(ModuleHandle module, ModuleRecord& record,
                                                const char* class_name, void** object);

}  // namespace platform
