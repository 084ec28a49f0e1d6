#pragma once

// The run-time error report inside the runtime: who is running (the stack of
// programs whose handlers are on the call stack), and the call site of the
// runtime call in progress, so that a failure found deep inside a property
// setter still names the program's statement.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vismarc/formrt/form.h"
#include "vismarc/formrt/runtime.h"

namespace platform::detail {

class FormInstance;

// Who is running and where the report goes: the process's, on the one
// user-interface thread (every handler runs there).
struct ReportState {
  struct Frame {
    std::string_view program;
    FormInstance* form;
  };
  std::vector<Frame> frames;
  std::string main_program;
  ErrorSink sink;
  const Where* call_site = nullptr;
  bool reporting = false;
};
ReportState& report_state();

// The program whose handler is running (the innermost), else the main program.
std::string program_in_charge();
// The form whose handler is running, or nullptr outside handlers.
FormInstance* form_in_charge() noexcept;
std::size_t dispatch_depth() noexcept;

class DispatchScope {
 public:
  DispatchScope(std::string_view program, FormInstance* form);
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

// Reports `message` for the statement at `where`, naming the program in charge.
void report(std::string_view message, const Where& where);

// Marks the runtime call in progress; report_in_call() names its statement.
class CallScope {
 public:
  explicit CallScope(const Where& where)
      : state_(report_state()), previous_(std::exchange(state_.call_site, &where)) {}
  ~CallScope() { state_.call_site = previous_; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  ReportState& state_;
  const Where* previous_;
};
void report_in_call(std::string_view message);

// The file of a source location as the report shows it: below the project root.
std::string short_file(const char* file);

}  // namespace platform::detail
